// The saver that scripts/kill-during-save kills at random moments under
// Wine: a list, a text box or a settings file saved over and over, each
// save alternating between two whole contents.
//
//   tolvenar-kill-save prepare|loop|once list|text|setting FOLDER
//
// prepare: writes the two contents once each and keeps a copy of the file
// after each as FOLDER/expected-a and FOLDER/expected-b;
// loop: writes FOLDER/started, then saves for ever;
// once: one save, then ends (its status is 0 when the save was done).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "client/outcome.h"
#include "files/files.h"
#include "platform/forms/forms.h"

namespace {

namespace fs = std::filesystem;
using tolvenar::Outcome;

class SaverForm : public forms::Form {
 public:
  SaverForm() : forms::Form(Settings()) {}
  forms::ListBox listA{*this, {0, 0, 1500, 1500}};
  forms::ListBox listB{*this, {1500, 0, 1500, 1500}};
  forms::TextBox textA{*this, {0, 1600, 1500, 300}};
  forms::TextBox textB{*this, {1500, 1600, 1500, 300}};

 private:
  static forms::FormSettings Settings() {
    forms::FormSettings settings;
    settings.caption = u"kill-save";
    settings.clientArea = {0, 0, 3000, 2000};
    return settings;
  }
};

// Content A holds Cyrillic (a UTF-8 file), content B only what the code
// page holds (an ANSI file).
std::u16string Entry(bool a, int i) {
  std::u16string number;
  for (int n = i, digits = 0; digits < 6; ++digits, n /= 10) {
    number.insert(number.begin(), static_cast<char16_t>(u'0' + n % 10));
  }
  return a ? u"alpha " + number + u" \u041F\u0440\u0438\u0432\u0435\u0442"
           : u"beta " + number + u" caf\u00E9";
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Saver {
  std::string kind;
  fs::path folder;
  SaverForm& form;

  fs::path Target() const { return folder / (kind == "setting" ? "settings.ini" : kind + ".txt"); }

  // The settings file begins as 4.9 MB of keys, in the code page.
  void MakeSettingsFile() const {
    std::string bytes = "[Main]\r\nSTATE=none\r\n";
    for (int i = 0; bytes.size() < 4'900'000; ++i) {
      bytes += "KEY" + std::to_string(i) + "=a value that fills the file, number " +
               std::to_string(i) + "\r\n";
    }
    std::ofstream(Target(), std::ios::binary) << bytes;
  }

  // Both contents are in their boxes before the first save, so every
  // moment of the loop is a save's.
  bool Fill() {
    if (kind == "list") {
      // Few long entries: a save's time goes on its file, not on reading
      // the box.
      for (int i = 0; i < 2'000; ++i) {
        form.listA.AddItem(Entry(true, i) + std::u16string(1'000, u'\u0436'));
        form.listB.AddItem(Entry(false, i) + std::u16string(1'500, u'x'));
      }
    } else if (kind == "text") {
      std::u16string a, b;
      for (int i = 0; a.size() < 1'000'000; ++i) {
        a += Entry(true, i) + u"\r\n";
        b += Entry(false, i) + u"\r\n";
      }
      form.textA.SetText(a);
      form.textB.SetText(b);
      return form.textA.Text() == a && form.textB.Text() == b;
    }
    return true;
  }

  bool Save(bool a) {
    const std::u16string file = Target().u16string();
    if (kind == "list") {
      tolvenar::SaveList(file, a ? form.listA : form.listB);
    } else if (kind == "text") {
      tolvenar::SaveTextBox(a ? form.textA : form.textB, file);
    } else {
      tolvenar::WriteSetting(u"Main", u"State",
                             a ? u"old state, the first" : u"new state, the second", file);
    }
    return tolvenar::LastOutcome() == Outcome::Done;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tolvenar-kill-save prepare|loop|once list|text|setting FOLDER\n");
    return 2;
  }
  const std::string mode = argv[1];
  SaverForm form;
  form.LoadHidden();
  Saver saver{argv[2], fs::path(argv[3]), form};
  if (!saver.Fill()) {
    std::fprintf(stderr, "tolvenar-kill-save: the text boxes do not hold the texts\n");
    return 1;
  }
  if (mode == "prepare") {
    if (saver.kind == "setting") saver.MakeSettingsFile();
    if (!saver.Save(true)) return 1;
    fs::copy_file(saver.Target(), saver.folder / "expected-a",
                  fs::copy_options::overwrite_existing);
    if (!saver.Save(false)) return 1;
    fs::copy_file(saver.Target(), saver.folder / "expected-b",
                  fs::copy_options::overwrite_existing);
    return Bytes(saver.folder / "expected-a") != Bytes(saver.folder / "expected-b") ? 0 : 1;
  }
  if (mode == "once") return saver.Save(true) ? 0 : 1;
  if (mode != "loop") return 2;
  // The driver's sign that the saves begin.
  std::ofstream(saver.folder / "started") << "saving\n" << std::flush;
  // A save that fails is no reason to stop: the file must stay whole all
  // the same.
  for (bool a = true;; a = !a) saver.Save(a);
}
