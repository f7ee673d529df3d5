"""Writes tolvenar.pyi, the module's type hints, from the operation rows
in a made tolvenar.py: the functions are made when the module loads, so a
type checker learns them here.

    python3 make_stub.py tolvenar.py tolvenar.pyi

The names and kinds come from the module's own definitions (its naming
function and kind tables), taken out of its source without loading the
library.
"""

import ast
import sys

# What the module defines that the stub needs, by name.
_TAKEN = {"_snake_case", "_FILE_NAMES", "_INPUTS", "_BUFFERS", "_OUTPUTS", "_BOXES",
          "_ROWS", "__version__"}

_ARGUMENT_TYPES = {
    "Text": "str", "TextRef": "str", "TextBoxIn": "str", "Int16": "int", "Int16Ref": "int",
    "Int32": "int", "Int32Ref": "int", "Int32ConstRef": "int", "Flag": "bool",
    "Window": "int", "UInt32List": "Iterable[int]", "ListIn": "Iterable[str]",
    "ComboIn": "Iterable[str]",
}
_OUTPUT_TYPES = {"TextRef": "str", "Int16Ref": "int", "Int32Ref": "int",
                 "FillList": "list[str]", "FillCombo": "list[str]", "FillTextBox": "str"}
_RESULT_TYPES = {"Text": "str", "Int16": "int", "Int32": "int", "Flag": "bool",
                 "Window": "int"}

_HEAD = '''\
# The types of tolvenar.py {version}, made from the operation rows.
import os
from typing import Iterable, NamedTuple

__version__: str


class TolvenarError(Exception):
    operation: str
    result: object
    outcome: str
    reason: str
    def __init__(self, operation: str, result: object, message: str | None = ...,
                 reason: str = ..., limit_ms: int | None = ...) -> None: ...


class ClientNotRunning(TolvenarError): ...
class NotFound(TolvenarError): ...
class ClientSaidNo(TolvenarError): ...
class NotWritten(TolvenarError): ...
class WaitTimedOut(TolvenarError, TimeoutError): ...
class ClientGone(TolvenarError): ...
class FileError(TolvenarError, OSError): ...
class CallRefused(WaitTimedOut):
    def __init__(self, operation: str, limit_ms: int | None = ...) -> None: ...
class Failed(TolvenarError): ...


OUTCOMES: tuple[str, ...]


def set_raise_on(*outcomes: str) -> None: ...
def set_wait_limit(seconds: float | None) -> None: ...
def get_wait_limit() -> float | None: ...
def library_version() -> tuple[int, int, int]: ...
'''


def module_definitions(source):
    """The definitions the stub needs, run apart from the rest of the module."""
    tree = ast.parse(source)
    kept = []
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and node.name in _TAKEN:
            kept.append(node)
        elif isinstance(node, ast.Assign) and any(
                isinstance(t, ast.Name) and t.id in _TAKEN for t in node.targets):
            kept.append(node)
    namespace = {}
    exec(compile(ast.Module(body=kept, type_ignores=[]), "tolvenar.py", "exec"),
         {"__builtins__": __builtins__, "re": __import__("re"),
          "keyword": __import__("keyword")}, namespace)
    missing = _TAKEN - set(namespace)
    if missing:
        raise SystemExit(f"make_stub: tolvenar.py defines no {', '.join(sorted(missing))}")
    return namespace


def stub(source):
    d = module_definitions(source)
    snake, file_names = d["_snake_case"], d["_FILE_NAMES"]
    lines = [_HEAD.format(version=d["__version__"])]
    for name, _area, result, needs, summary, params in d["_ROWS"]:
        arguments = []
        for kind, argument, _ in params:
            if kind not in d["_INPUTS"]:
                continue
            typed = "str | os.PathLike[str]" if argument in file_names and \
                kind in ("Text", "TextRef") else _ARGUMENT_TYPES[kind]
            arguments.append(f"{snake(argument)}: {typed}")
        if needs == "Client":
            arguments.append("*, timeout: float | None = ...")
        fields = [("result", _RESULT_TYPES[result])] if result != "None" else []
        fields += [(snake(argument), _OUTPUT_TYPES[kind]) for kind, argument, _ in params
                   if kind in d["_OUTPUTS"]]
        lines.append("")
        if len(fields) > 1:
            returned = name + "Result"
            lines.append(f"class {returned}(NamedTuple):")
            lines.append(f'    """What {name} gives back."""')
            lines.extend(f"    {field}: {typed}" for field, typed in fields)
            if result != "None":
                lines.append("    def __bool__(self) -> bool: ...")
            lines.append("")
        else:
            returned = fields[0][1] if fields else "None"
        python_name = snake(name)
        lines.append(f"def {python_name}({', '.join(arguments)}) -> {returned}:")
        lines.append(f"    {summary!r}")
        lines.append("    ...")
        lines.append(f"{name} = {python_name}")
    return "\n".join(lines) + "\n"


def main(module_path, stub_path):
    with open(module_path, encoding="utf-8") as file:
        text = stub(file.read())
    with open(stub_path, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: make_stub.py tolvenar.py tolvenar.pyi")
    main(sys.argv[1], sys.argv[2])
