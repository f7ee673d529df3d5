"""tolvenar.pyi, the module's type hints, against the module a program
loads: every function with its arguments, every alias and result class."""

import ast
import inspect
import os
import unittest

import tolvenar


def _stub():
    path = os.path.splitext(tolvenar.__file__)[0] + ".pyi"
    with open(path, encoding="utf-8") as file:
        return ast.parse(file.read(), path)


class Stub(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = _stub()
        cls.functions = {node.name: node for node in cls.tree.body
                         if isinstance(node, ast.FunctionDef)}
        cls.classes = {node.name: node for node in cls.tree.body
                       if isinstance(node, ast.ClassDef)}
        cls.aliases = {node.targets[0].id: node.value.id for node in cls.tree.body
                       if isinstance(node, ast.Assign) and isinstance(node.value, ast.Name)}

    def test_every_function_with_the_modules_arguments(self):
        for op in tolvenar._operations:
            with self.subTest(op.name):
                node = self.functions[op.python_name]
                declared = [a.arg for a in node.args.args]
                declared += [a.arg for a in node.args.kwonlyargs]
                self.assertEqual(declared, list(inspect.signature(
                    getattr(tolvenar, op.python_name)).parameters))
                self.assertEqual(self.aliases[op.name], op.python_name)

    def test_the_types_a_checker_reads(self):
        def annotation(function, argument):
            node = self.functions[function]
            for a in node.args.args + node.args.kwonlyargs:
                if a.arg == argument:
                    return ast.unparse(a.annotation)
            return None
        self.assertEqual(annotation("send_chat", "text"), "str")
        self.assertEqual(annotation("send_chat", "timeout"), "float | None")
        self.assertEqual(annotation("load_list", "file_name"), "str | os.PathLike[str]")
        self.assertEqual(annotation("list_chat_members", "include_own_name"), "bool")
        self.assertEqual(ast.unparse(self.functions["list_chat_members"].returns), "list[str]")
        self.assertEqual(ast.unparse(self.functions["find_chat_room"].returns), "int")
        self.assertEqual(ast.unparse(self.functions["replace_text"].returns),
                         "ReplaceTextResult")

    def test_result_classes_with_their_fields(self):
        for op in tolvenar._operations:
            if op.returns is None:
                continue
            with self.subTest(op.name):
                node = self.classes[op.returns.__name__]
                fields = [item.target.id for item in node.body
                          if isinstance(item, ast.AnnAssign)]
                self.assertEqual(tuple(fields), op.returns._fields)
                has_bool = any(isinstance(item, ast.FunctionDef) and item.name == "__bool__"
                               for item in node.body)
                self.assertEqual(has_bool, op.result != "None")

    def test_the_modules_own_names(self):
        for name in ("set_wait_limit", "get_wait_limit", "set_raise_on", "library_version"):
            self.assertIn(name, self.functions)
        for name in ("TolvenarError", "WaitTimedOut", "CallRefused", "FileError"):
            self.assertIn(name, self.classes)


if __name__ == "__main__":
    unittest.main()
