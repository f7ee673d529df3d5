#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "text/replaced_text.h"
#include "text/text.h"

namespace tolvenar {
namespace {

// Non-overlapping, left-to-right matches of lowerFind in lowerText. Each
// search starts behind the previous match, which in the rewritten text is
// just behind the inserted with: with is never searched again and a match
// that forms across its end is not found.
bool Substitute(const std::u16string& text, const std::u16string& find, const std::u16string& with,
                std::u16string& result) {
  if (find.empty()) return false;
  const std::u16string lowerText = LowerCase(text);
  const std::u16string lowerFind = LowerCase(find);
  std::size_t pos = lowerText.find(lowerFind);
  if (pos == std::u16string::npos) return false;
  result.clear();
  std::size_t from = 0;
  while (pos != std::u16string::npos) {
    result.append(text, from, pos - from);
    result.append(with);
    from = pos + find.size();
    pos = lowerText.find(lowerFind, from);
  }
  result.append(text, from, std::u16string::npos);
  return true;
}

using Substitutions = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

std::u16string Style(std::u16string& text, Substitutions substitutions) {
  for (const auto& [find, with] : substitutions) ReplaceText(text, find, with);
  return text;
}

}  // namespace

std::u16string ReplaceText(std::u16string& text, const std::u16string& find,
                           const std::u16string& with) {
  std::u16string result;
  // text is assigned after the matching is finished, so find or with may be the same object as
  // text.
  if (Substitute(text, find, with, result)) text = std::move(result);
  return text;
}

std::u16string ReplacedText(const std::u16string& text, const std::u16string& find,
                            const std::u16string& with) {
  std::u16string result;
  return Substitute(text, find, with, result) ? result : text;
}

std::u16string RemoveSpaces(std::u16string& text) { return Style(text, {{u" ", u""}}); }

std::u16string BarsToBrokenBars(std::u16string& text) { return Style(text, {{u"|", u"¦"}}); }

std::u16string MacronStyleStars(std::u16string& text) { return Style(text, {{u"¯¯¯", u"`**¯"}}); }

std::u16string MacronStyleQuotes(std::u16string& text) { return Style(text, {{u"¯¯¯", u"`'¯`“"}}); }

std::u16string UnderscoreStyleHook(std::u16string& text) {
  return Style(text, {{u"___", u"_')\\."}});
}

std::u16string MacronStyleDegrees(std::u16string& text) {
  return Style(text, {{u"¯¯¯", u"º°°°'"}});
}

std::u16string MacronStyleWave(std::u16string& text) { return Style(text, {{u"¯¯¯¯", u"¯`v´¯"}}); }

std::u16string UnderscoreStyleCedillas(std::u16string& text) {
  return Style(text, {{u"___", u"¸¡¸¡¸¡"}});
}

std::u16string MacronStyleDegreeTicks(std::u16string& text) {
  return Style(text, {{u"¯¯¯", u"°'°'°'"}});
}

std::u16string UnderscoreStyleLowQuotes(std::u16string& text) {
  return Style(text, {{u"___", u"-‚„‚¸‚"}});
}

std::u16string UnderscoreStyleCircumflex(std::u16string& text) {
  return Style(text, {{u"___", u"î,î,î,"}});
}

std::u16string UnderscoreStyleCedillaQuotes(std::u16string& text) {
  return Style(text, {{u"___", u"¸‚¸‚¸‚"}});
}

std::u16string MacronStyleOrdinals(std::u16string& text) {
  return Style(text, {{u"¯¯¯", u"ª‘ª‘ª‘"}});
}

std::u16string MacronStyleQuoteMarks(std::u16string& text) {
  return Style(text, {{u"¯¯¯", u"”‘”‘”‘"}});
}

std::u16string MacronStyleVee(std::u16string& text) {
  return Style(text, {{u"¯¯¯¯¯", u"¯\\,/¯'v'"}});
}

std::u16string MacronStyleArms(std::u16string& text) {
  return Style(text, {{u"¯¯¯¯¯¯", u"¯\\(¯)/\"¯"}});
}

std::u16string SlashesToBrackets(std::u16string& text) {
  return Style(text, {{u"\\", u"]"}, {u"/", u"["}});
}

std::u16string SlashesToParentheses(std::u16string& text) {
  return Style(text, {{u"\\", u")"}, {u"/", u"("}});
}

std::u16string SlashesToBraces(std::u16string& text) {
  return Style(text, {{u"\\", u"}"}, {u"/", u"{"}});
}

std::u16string BracketsToSlashes(std::u16string& text) {
  return Style(
      text,
      {{u"}", u"\\"}, {u"{", u"/"}, {u"]", u"\\"}, {u"[", u"/"}, {u")", u"\\"}, {u"(", u"/"}});
}

// The pairs share the bar: " | " becomes ";| " and then ";|;". In "| |" the first pair uses up the
// space, giving "|;|".
std::u16string BarEdgesSemicolon(std::u16string& text) {
  return Style(text, {{u" |", u";|"}, {u"| ", u"|;"}});
}

// Four characters become three, so each replaced edge shortens its line by one. Fewer than three
// spaces beside the bar are left as they are.
std::u16string BarEdgesDashes(std::u16string& text) {
  return Style(text, {{u"   |", u"-=|"}, {u"|   ", u"|=-"}});
}

std::u16string BarEdgesWaves(std::u16string& text) {
  return Style(text, {{u"      |", u"--^v^|"}, {u"|      ", u"|^v^--"}});
}

std::u16string BarMacronTicks(std::u16string& text) {
  return Style(text, {{u"|¯¯", u"|'˜¯"}, {u"¦¯¯", u"¦'˜¯"}});
}

std::u16string ArtToPlain(std::u16string& text) {
  return Style(text, {{u"¦", u"|"}, {u",´", u"/ "}, {u"`,", u" \\"}, {u":", u";"}});
}

std::u16string SlashesToCommas(std::u16string& text) {
  return Style(text, {{u"/ ", u",´"}, {u"\\ ", u"`,"}, {u" /", u",´"}, {u" \\", u"`,"}});
}

std::u16string ArtToDots(std::u16string& text) {
  return Style(
      text,
      {{u"¯", u"¨¨"}, {u"/", u".·"}, {u"\\", u"·."}, {u"|", u":"}, {u"_", u".."}, {u"¦", u":"}});
}

// ArtToPlain does not fully undo this: " /" becomes ",´", which comes back as "/ ".
std::u16string PlainToArt(std::u16string& text) {
  return Style(text, {{u"|", u"¦"},
                      {u"/ ", u",´"},
                      {u"\\ ", u"`,"},
                      {u" /", u",´"},
                      {u" \\", u"`,"},
                      {u";", u":"}});
}

// Plain bars are turned into broken ones first so that the "¦" pairs catch both. Longer runs of
// spaces must come before shorter ones: otherwise "   ¦" would become "  ;¦" and the longer
// patterns would no longer match. Replacements keep the length, so columns stay aligned.
std::u16string ShadeArt(std::u16string& text) {
  return Style(text, {{u"|", u"¦"},
                      {u"   ¦", u".:;¦"},
                      {u"  ¦", u":;¦"},
                      {u" ¦", u";¦"},
                      {u"   /", u".:;/"},
                      {u"  /", u":;/"},
                      {u" /", u";/"},
                      {u"   \\", u".:;\\"},
                      {u"  \\", u":;\\"},
                      {u" \\", u";\\"},
                      {u"   '", u".:;'"},
                      {u"  '", u":;'"},
                      {u" '", u";'"}});
}

}  // namespace tolvenar
