// The row kinds and macros here are laid out by hand, one a line; the
// header's maker reads the C macros as written ("TolvenarChar* n").
// clang-format off
// How an area's rows are written. Each area has one file,
// frontend/operations_<area>.cpp:
//
//   #include "chat/chat.h"
//   #include "frontend/rows.h"
//
//   TOLVENAR_AREA(chat, 30, "Chat room")
//   TOLVENAR_OPERATION(chat, CountChatMembers, Int32, Client,
//                      "Number of entries in the chat room's member list.")
//   TOLVENAR_OPERATION(chat, ListChatMembers, None, Client,
//                      "Appends the room's members to the list.",
//                      (FillList, list, "the members"),
//                      (Flag, includeOwnName, "-1 to list the member too"))
//
// A row names the library's operation (in namespace tolvenar), its area,
// its result, whether it needs the client, one line of help and each
// argument as (Kind, name, phrase). The compiler checks the row against
// the operation's declaration. Each row registers the operation with the
// table (for the console front end) and defines its C export,
// `Tolvenar<Name>`, for tolvenar.dll; tolvenar.h is made from the same
// rows. TOLVENAR_LIBRARY_ONLY names an operation that moves the caller's
// own forms: it is listed in help and not run from outside. TOLVENAR_AREA
// gives the area's title and place in help (10 client, 30 chat, 40 im,
// 50 mail, 60 mailbox, 70 nav, 80 text, 90 files); several files may
// name the same area.
//
// Kinds: Text, TextRef (by reference), Int16, Int16Ref, Int32, Int32Ref,
// Int32ConstRef (a number the library takes as const std::int32_t&),
// Flag, Window, UInt32List (const std::vector<std::uint32_t>&: on the
// command line numbers separated by commas or spaces, in the C interface
// a pointer and a count `<name>Count`); FillList, FillCombo, FillTextBox (a box the operation
// fills: the front end gives a hidden one and prints its entries);
// ListIn, ComboIn, TextBoxIn (a box it reads: given as text, one entry a
// line); Form (a progress form: the front end gives a hidden one).
// Results: None, Text, Int16, Int32, Flag, Window. Needs: Client (the
// console exits 3 without a client frame) or Nothing. A row with Result
// Window, Needs Client and no arguments is a locator: `tolvenar tree`
// marks the window it finds.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#ifndef TOLVENAR_C_HEADER
#include "frontend/dll/marshal.h"
#include "frontend/table.h"
#include "platform/forms/forms.h"

#endif

// ------------------------------------------------- argument list helpers
#define TOLVENAR_PARENS ()
#define TOLVENAR_EXPAND(...) \
  TOLVENAR_EXPAND3(TOLVENAR_EXPAND3(TOLVENAR_EXPAND3(TOLVENAR_EXPAND3(__VA_ARGS__))))
#define TOLVENAR_EXPAND3(...) \
  TOLVENAR_EXPAND2(TOLVENAR_EXPAND2(TOLVENAR_EXPAND2(TOLVENAR_EXPAND2(__VA_ARGS__))))
#define TOLVENAR_EXPAND2(...) \
  TOLVENAR_EXPAND1(TOLVENAR_EXPAND1(TOLVENAR_EXPAND1(TOLVENAR_EXPAND1(__VA_ARGS__))))
#define TOLVENAR_EXPAND1(...) __VA_ARGS__
// Applies macro to each (Kind, name, phrase) in turn.
#define TOLVENAR_EACH(macro, ...) \
  __VA_OPT__(TOLVENAR_EXPAND(TOLVENAR_EACH_HELPER(macro, __VA_ARGS__)))
#define TOLVENAR_EACH_HELPER(macro, param, ...) \
  macro param __VA_OPT__(TOLVENAR_EACH_AGAIN TOLVENAR_PARENS(macro, __VA_ARGS__))
#define TOLVENAR_EACH_AGAIN() TOLVENAR_EACH_HELPER
#define TOLVENAR_DROP_FIRST(...) TOLVENAR_DROP_FIRST_(__VA_ARGS__)
#define TOLVENAR_DROP_FIRST_(first, ...) __VA_ARGS__
#define TOLVENAR_CAT(a, b) a##b

// ------------------------------------------------------ the C interface
// Each kind's parameters in the C interface, each with a leading comma.
#define TOLVENAR_C_Text(n) , const TolvenarChar* n
#define TOLVENAR_C_TextRef(n) , TolvenarChar* n, int32_t n##Size
#define TOLVENAR_C_Int16(n) , int16_t n
#define TOLVENAR_C_Int16Ref(n) , int16_t* n
#define TOLVENAR_C_Int32(n) , int32_t n
#define TOLVENAR_C_Int32Ref(n) , int32_t* n
#define TOLVENAR_C_Int32ConstRef(n) , int32_t n
#define TOLVENAR_C_UInt32List(n) , const uint32_t* n, int32_t n##Count
#define TOLVENAR_C_Flag(n) , int16_t n
#define TOLVENAR_C_Window(n) , uint32_t n
#define TOLVENAR_C_FillList(n) , TolvenarChar* n, int32_t n##Size
#define TOLVENAR_C_FillCombo(n) , TolvenarChar* n, int32_t n##Size
#define TOLVENAR_C_FillTextBox(n) , TolvenarChar* n, int32_t n##Size
#define TOLVENAR_C_ListIn(n) , const TolvenarChar* n
#define TOLVENAR_C_ComboIn(n) , const TolvenarChar* n
#define TOLVENAR_C_TextBoxIn(n) , const TolvenarChar* n
#define TOLVENAR_C_Form(n)
#define TOLVENAR_C_PARAM(kind, name, what) TOLVENAR_C_##kind(name)

#define TOLVENAR_C_RETURN_None void
#define TOLVENAR_C_RETURN_Text int32_t
#define TOLVENAR_C_RETURN_Int16 int16_t
#define TOLVENAR_C_RETURN_Int32 int32_t
#define TOLVENAR_C_RETURN_Flag int16_t
#define TOLVENAR_C_RETURN_Window uint32_t
#define TOLVENAR_C_RESULT_None
#define TOLVENAR_C_RESULT_Text , TolvenarChar* result, int32_t resultSize
#define TOLVENAR_C_RESULT_Int16
#define TOLVENAR_C_RESULT_Int32
#define TOLVENAR_C_RESULT_Flag
#define TOLVENAR_C_RESULT_Window

#define TOLVENAR_C_SIGNATURE(Name, result, ...)                      \
  TOLVENAR_C_RETURN_##result TOLVENAR_CALL Tolvenar##Name(           \
      TOLVENAR_DROP_FIRST(TOLVENAR_EACH(TOLVENAR_C_PARAM, __VA_ARGS__) \
                              TOLVENAR_C_RESULT_##result))

#if defined(TOLVENAR_C_HEADER) && defined(TOLVENAR_PYTHON_ROWS)
// One marked line a row, for the script that writes the Python module: a
// Python tuple of the name, area, result, needs, summary and each
// argument's (kind, name, phrase). C string literals read the same there.
#define TOLVENAR_PYTHON_PARAM(kind, name, what) (#kind, #name, what),
#define TOLVENAR_AREA(key, order, title)
#define TOLVENAR_OPERATION(area, Name, result, needs, summary, ...)          \
  __tolvenar_python_row__(#Name, #area, #result, #needs, summary,             \
                          (TOLVENAR_EACH(TOLVENAR_PYTHON_PARAM, __VA_ARGS__)))
#define TOLVENAR_LIBRARY_ONLY(area, Name, summary, ...)
#elif defined(TOLVENAR_C_HEADER)
// Only the declarations, marked for the script that writes tolvenar.h.
#define TOLVENAR_AREA(key, order, title)
#define TOLVENAR_OPERATION(area, Name, result, needs, summary, ...)     \
  __tolvenar_doc__ summary __tolvenar_header__ TOLVENAR_API            \
      TOLVENAR_C_SIGNATURE(Name, result, __VA_ARGS__);
#define TOLVENAR_LIBRARY_ONLY(area, Name, summary, ...)
#else

#if defined(_WIN32)
#define TOLVENAR_CALL __stdcall
#define TOLVENAR_API extern "C" __declspec(dllexport)
#else
#define TOLVENAR_CALL
#define TOLVENAR_API extern "C" __attribute__((visibility("default")))
#endif

// ---------------------------------------------- the C++ side of a row
namespace frontend::rows {

template <Result R> struct ResultType;
template <> struct ResultType<Result::None> { using type = void; };
template <> struct ResultType<Result::Text> { using type = std::u16string; };
template <> struct ResultType<Result::Int16> { using type = std::int16_t; };
template <> struct ResultType<Result::Int32> { using type = std::int32_t; };
template <> struct ResultType<Result::Flag> { using type = std::int16_t; };
template <> struct ResultType<Result::Window> { using type = win::Hwnd; };

template <Kind K> struct KindType;
template <> struct KindType<Kind::Text> { using type = const std::u16string&; };
template <> struct KindType<Kind::TextRef> { using type = std::u16string&; };
template <> struct KindType<Kind::Int16> { using type = std::int16_t; };
template <> struct KindType<Kind::Int16Ref> { using type = std::int16_t&; };
template <> struct KindType<Kind::Int32> { using type = std::int32_t; };
template <> struct KindType<Kind::Int32Ref> { using type = std::int32_t&; };
template <> struct KindType<Kind::Int32ConstRef> { using type = const std::int32_t&; };
template <> struct KindType<Kind::UInt32List> {
  using type = const std::vector<std::uint32_t>&;
};
template <> struct KindType<Kind::Flag> { using type = std::int16_t; };
template <> struct KindType<Kind::Window> { using type = win::Hwnd; };
template <> struct KindType<Kind::FillList> { using type = forms::ListBox&; };
template <> struct KindType<Kind::FillCombo> { using type = forms::ComboBox&; };
template <> struct KindType<Kind::FillTextBox> { using type = forms::TextBox&; };
template <> struct KindType<Kind::ListIn> { using type = forms::ListBox&; };
template <> struct KindType<Kind::ComboIn> { using type = forms::ComboBox&; };
template <> struct KindType<Kind::TextBoxIn> { using type = forms::TextBox&; };
template <> struct KindType<Kind::Form> { using type = forms::Form&; };

// The library operation's type as the row describes it: a row that does not
// match the declaration does not compile.
template <Result R, Kind... K>
using Signature = typename ResultType<R>::type (*)(typename KindType<K>::type...);

template <class A> struct FromSlot;
template <> struct FromSlot<const std::u16string&> {
  static const std::u16string& Get(Slot& s) { return s.text; }
};
template <> struct FromSlot<std::u16string&> {
  static std::u16string& Get(Slot& s) { return s.text; }
};
template <> struct FromSlot<std::int16_t> {
  static std::int16_t Get(Slot& s) { return s.int16; }
};
template <> struct FromSlot<std::int16_t&> {
  static std::int16_t& Get(Slot& s) { return s.int16; }
};
template <> struct FromSlot<std::int32_t> {
  static std::int32_t Get(Slot& s) { return s.int32; }
};
template <> struct FromSlot<std::int32_t&> {
  static std::int32_t& Get(Slot& s) { return s.int32; }
};
template <> struct FromSlot<const std::int32_t&> {
  static const std::int32_t& Get(Slot& s) { return s.int32; }
};
template <> struct FromSlot<const std::vector<std::uint32_t>&> {
  static const std::vector<std::uint32_t>& Get(Slot& s) { return s.numbers; }
};
template <> struct FromSlot<win::Hwnd> {
  static win::Hwnd Get(Slot& s) { return s.window; }
};
template <> struct FromSlot<forms::ListBox&> {
  static forms::ListBox& Get(Slot& s) { return *s.list; }
};
template <> struct FromSlot<forms::ComboBox&> {
  static forms::ComboBox& Get(Slot& s) { return *s.combo; }
};
template <> struct FromSlot<forms::TextBox&> {
  static forms::TextBox& Get(Slot& s) { return *s.textBox; }
};
template <> struct FromSlot<forms::Form&> {
  static forms::Form& Get(Slot& s) { return *s.form; }
};

inline Value ToValue(std::u16string text) { return Value{std::move(text), 0}; }
inline Value ToValue(std::int16_t n) { return Value{{}, n}; }
inline Value ToValue(std::int32_t n) { return Value{{}, n}; }
inline Value ToValue(win::Hwnd n) { return Value{{}, n}; }

template <auto Fn, class F = decltype(Fn)> struct Caller;
template <auto Fn, class R, class... A> struct Caller<Fn, R (*)(A...)> {
  template <std::size_t... I>
  static Value With(std::vector<Slot>& slots, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Fn(FromSlot<A>::Get(slots[I])...);
      return {};
    } else {
      return ToValue(Fn(FromSlot<A>::Get(slots[I])...));
    }
  }
  static Value Run(std::vector<Slot>& slots) {
    return With(slots, std::index_sequence_for<A...>{});
  }
};

}  // namespace frontend::rows

#define TOLVENAR_ROW_PARAM(kind, name, what) \
  ::frontend::Param{::frontend::Kind::kind, #name, what},
#define TOLVENAR_ROW_KIND(kind, name, what) , ::frontend::Kind::kind

// One C argument of the export, as the marshaller takes it.
#define TOLVENAR_ARG_Text(n) ::frontend::dll::Arg{n, nullptr, 0, 0},
#define TOLVENAR_ARG_TextRef(n) ::frontend::dll::Arg{n, n, n##Size, 0},
#define TOLVENAR_ARG_Int16(n) ::frontend::dll::Arg{nullptr, nullptr, 0, n},
#define TOLVENAR_ARG_Int16Ref(n) ::frontend::dll::Arg{n, n, 0, 0},
#define TOLVENAR_ARG_Int32(n) ::frontend::dll::Arg{nullptr, nullptr, 0, n},
#define TOLVENAR_ARG_Int32Ref(n) ::frontend::dll::Arg{n, n, 0, 0},
#define TOLVENAR_ARG_Int32ConstRef(n) ::frontend::dll::Arg{nullptr, nullptr, 0, n},
#define TOLVENAR_ARG_UInt32List(n) ::frontend::dll::Arg{n, nullptr, n##Count, 0},
#define TOLVENAR_ARG_Flag(n) ::frontend::dll::Arg{nullptr, nullptr, 0, n},
#define TOLVENAR_ARG_Window(n) ::frontend::dll::Arg{nullptr, nullptr, 0, n},
#define TOLVENAR_ARG_FillList(n) ::frontend::dll::Arg{n, n, n##Size, 0},
#define TOLVENAR_ARG_FillCombo(n) ::frontend::dll::Arg{n, n, n##Size, 0},
#define TOLVENAR_ARG_FillTextBox(n) ::frontend::dll::Arg{n, n, n##Size, 0},
#define TOLVENAR_ARG_ListIn(n) ::frontend::dll::Arg{n, nullptr, 0, 0},
#define TOLVENAR_ARG_ComboIn(n) ::frontend::dll::Arg{n, nullptr, 0, 0},
#define TOLVENAR_ARG_TextBoxIn(n) ::frontend::dll::Arg{n, nullptr, 0, 0},
#define TOLVENAR_ARG_Form(n) ::frontend::dll::Arg{},
#define TOLVENAR_ARG(kind, name, what) TOLVENAR_ARG_##kind(name)

#define TOLVENAR_RESULT_ARGS_None nullptr, 0
#define TOLVENAR_RESULT_ARGS_Text result, resultSize
#define TOLVENAR_RESULT_ARGS_Int16 nullptr, 0
#define TOLVENAR_RESULT_ARGS_Int32 nullptr, 0
#define TOLVENAR_RESULT_ARGS_Flag nullptr, 0
#define TOLVENAR_RESULT_ARGS_Window nullptr, 0

#define TOLVENAR_AREA(key, order, title)                                   \
  namespace {                                                              \
  const bool tolvenar_area_registered =                                    \
      (::frontend::RegisterArea(::frontend::Area{#key, order, title}), true); \
  }

#define TOLVENAR_OPERATION(area, Name, result, needs, summary, ...)          \
  namespace {                                                                \
  const bool tolvenar_row_##Name =                                           \
      (::frontend::RegisterOperation(::frontend::Operation{                  \
           #area, #Name, summary, ::frontend::Result::result,                \
           ::frontend::Needs::needs,                                         \
           {TOLVENAR_EACH(TOLVENAR_ROW_PARAM, __VA_ARGS__)},                 \
           &::frontend::rows::Caller<static_cast<::frontend::rows::Signature< \
               ::frontend::Result::result TOLVENAR_EACH(TOLVENAR_ROW_KIND,   \
                                                        __VA_ARGS__)>>(      \
               &::tolvenar::Name)>::Run}),                                   \
       true);                                                                \
  }                                                                          \
  TOLVENAR_API TOLVENAR_C_SIGNATURE(Name, result, __VA_ARGS__) {             \
    ::frontend::dll::Arg args[] = {                                          \
        TOLVENAR_EACH(TOLVENAR_ARG, __VA_ARGS__)::frontend::dll::Arg{}};     \
    return static_cast<TOLVENAR_C_RETURN_##result>(::frontend::dll::Run(     \
        #Name, args, TOLVENAR_RESULT_ARGS_##result));                        \
  }

#define TOLVENAR_LIBRARY_ONLY(area, Name, summary, ...)                     \
  namespace {                                                              \
  const bool tolvenar_row_##Name =                                         \
      (::frontend::RegisterOperation(::frontend::Operation{                \
           #area, #Name, summary, ::frontend::Result::None,                \
           ::frontend::Needs::Nothing,                                     \
           {TOLVENAR_EACH(TOLVENAR_ROW_PARAM, __VA_ARGS__)}, nullptr}),    \
       true);                                                              \
  }

#endif  // TOLVENAR_C_HEADER
