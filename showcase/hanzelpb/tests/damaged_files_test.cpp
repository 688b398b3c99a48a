// A damaged class entry in pbhanzel's object library is refused like any
// other damage of the library: the runtime says which entry and why, and
// does not load. So is a class whose controls do not match what the
// program's routines create; a mismatch that only shows while a window
// opens ends the real program with a report, never with an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "class_source.h"
#include "fuzz_inputs.h"
#include "library_file.h"
#include "runtime.h"

namespace {

namespace fs = std::filesystem;
using hanzel::fuzz::Bytes;

const pbvm::ExportDirectory kNoExports{"pbhanzel", nullptr, 0};

// pbhanzel's library entries with `change` applied to the text of one.
std::vector<pbvm::LibraryEntry> entriesWithChange(const std::string& entryName,
                                                  const std::function<bool(std::string&)>& change) {
    std::string error;
    auto library = pbvm::LibraryReader::Open((hanzel::fuzz::BinDir() / "pbhanzel").string(), error);
    EXPECT_TRUE(library) << error;
    std::vector<pbvm::LibraryEntry> entries;
    bool changed = false;
    for (const auto& name : library ? library->names() : std::vector<std::string>{}) {
        Bytes data = *library->Read(name);
        if (name == entryName) {
            std::string text(data.begin(), data.end());
            changed = change(text);
            data.assign(text.begin(), text.end());
        }
        entries.push_back({name, data, 0});
    }
    EXPECT_TRUE(changed) << entryName;
    return entries;
}

// The entries with one line of an entry changed.
std::vector<pbvm::LibraryEntry> entriesWithChangedLine(const std::string& entryName, const std::string& line,
                                                       const std::string& changed) {
    return entriesWithChange(entryName, [&](std::string& text) {
        const std::size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        if (at == std::string::npos) return false;
        text.replace(at, line.size(), changed);
        return true;
    });
}

// A file of `program` with the library of `entries` appended.
fs::path writeProgram(Bytes program, const std::vector<pbvm::LibraryEntry>& entries, const fs::path& path) {
    const Bytes appended = pbvm::BuildLibrary(entries, program.size(), 0);
    program.insert(program.end(), appended.begin(), appended.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                static_cast<std::streamsize>(program.size()));
    return path;
}

fs::path damagedPath() { return fs::temp_directory_path() / ("hanzel_damaged_" + std::to_string(::getpid())); }

// A program whose library is pbhanzel's with one line of an entry changed.
fs::path programWithChangedLine(const std::string& entryName, const std::string& line, const std::string& changed) {
    return writeProgram(Bytes(4096, 0x90), entriesWithChangedLine(entryName, line, changed), damagedPath());
}

std::string loadError(const fs::path& program) {
    std::string error;
    bool loaded = true;
    EXPECT_NO_THROW(loaded = pbvm::Runtime::Get().Load(kNoExports, program.string(), error));
    EXPECT_FALSE(loaded);
    fs::remove(program);
    return error;
}

TEST(DamagedLibrary, AFieldNumberThatIsNoNumberOrTooLargeIsRefused) {
    const std::string line = "object st_4 statictext w_about 38";
    for (const std::string field : {"zz", "99999999999", "-1", "65536"}) {
        const std::string error = loadError(programWithChangedLine("w_about.win", line, "object st_4 statictext w_about " + field));
        EXPECT_NE(error.find("w_about.win"), std::string::npos) << error;
        EXPECT_NE(error.find("object st_4 statictext w_about " + field), std::string::npos) << error;
    }
}

TEST(DamagedLibrary, SlotsAndPropertiesThatAreNoNumbersAreRefused) {
    const std::pair<std::string, std::string> damages[] = {
        {"global 29 w_about w_about", "global 2x9 w_about w_about"},
        {"global 29 w_about w_about", "global 29 w_about"},
        {"  width = 1800", "  width = 1e999"},
        {"  width = 1800", "  width = 99999999999"},
        {"  width = 1800", "  width = 18 00"},
    };
    for (const auto& [line, changed] : damages) {
        const std::string error = loadError(programWithChangedLine("w_about.win", line, changed));
        EXPECT_NE(error.find("w_about.win"), std::string::npos) << changed << ": " << error;
    }
}

TEST(DamagedLibrary, TheUndamagedLibraryGetsAsFarAsTheProgramsCode) {
    // Without the program's code the application class cannot run: every
    // entry was read.
    const std::string error = loadError(programWithChangedLine("w_about.win", "width = 1800", "width = 1800"));
    EXPECT_NE(error.find("the application class pbapplet32 has no code"), std::string::npos) << error;
}

// Classes whose controls do not match what their routines create, named
// scripts or a menu: refused when the library is read, naming the entry.
TEST(DamagedLibrary, ControlsThatDoNotMatchTheClassesCodeAreRefused) {
    struct Damage {
        const char* entry;
        std::string line, changed, said;
    };
    const Damage damages[] = {
        // Renamed: the name is not in the type list the routines' types come from.
        {"m_main.men", "object m_file menu m_main 21", "object m_fi*e menu m_main 21", "the object m_fi*e is not in the type list"},
        {"m_main.men", "object m_samplecomponents menu m_samples 21", "object m_samplecomponentz menu m_samples 21",
         "m_samplecomponentz"},
        // Dropped: its scripts remain.
        {"m_main.men", "object m_exit menu m_file 21\n", "", "the script m_exit +create is of no object"},
        {"w_samples.win", "object tv_product treeview tab_commonctrls 36\n", "", "tv_product"},
        // Doubled, under its own name or in another's field.
        {"m_main.men", "object m_about menu m_file 22\n", "object m_about menu m_file 22\nobject m_about menu m_file 22\n",
         "the object m_about is defined twice"},
        {"w_about.win", "object st_3 statictext w_about 39", "object st_3 statictext w_about 38",
         "the controls st_4 and st_3 share field 38 of w_about"},
        // A parent that is not there, or a control without its place.
        {"w_samples.win", "object dw_hidden datawindow tab_commonctrls 33", "object dw_hidden datawindow tab_common 33",
         "the control dw_hidden has the parent tab_common"},
        {"w_about.win", "object st_4 statictext w_about 38", "object st_4 statictext - -", "the control st_4 has no parent"},
        // The menu the start window's routine creates, under another name.
        {"w_main1.win", "menuname = \"m_main\"", "menuname = \"m_mainz\"",
         "the window w_main1 has the menu m_mainz, which is no menu class of the library"},
    };
    for (const Damage& d : damages) {
        const std::string error =
            loadError(writeProgram(Bytes(4096, 0x90), entriesWithChangedLine(d.entry, d.line, d.changed), damagedPath()));
        // A class's own disagreement names its entry; the menu is another's.
        if (d.said.rfind("the window", 0) != 0) {
            EXPECT_EQ(error.rfind(std::string(d.entry) + ": ", 0), 0u) << d.changed << ": " << error;
        }
        EXPECT_NE(error.find(d.said), std::string::npos) << d.changed << ": " << error;
    }
}

// The object list without the menu class: the window that has it is refused.
TEST(DamagedLibrary, AClassMissingFromTheObjectListIsRefusedWhereAWindowNamesIt) {
    const auto entries = entriesWithChange("ob.exe", [](std::string& text) {
        std::string error;
        auto list = pbvm::ParseObjectList(Bytes(text.begin(), text.end()), error);
        if (!list) return false;
        const auto before = list->classes.size();
        std::erase(list->classes, std::string("m_main.men"));
        const Bytes rebuilt = pbvm::BuildObjectList(list->application, list->classes);
        text.assign(rebuilt.begin(), rebuilt.end());
        return list->classes.size() + 1 == before;
    });
    const std::string error = loadError(writeProgram(Bytes(4096, 0x90), entries, damagedPath()));
    EXPECT_EQ(error, "the window w_main1 has the menu m_main, which is no menu class of the library");
}

// The real program over a library that it reads but whose start window's
// routine cannot make what it makes: it says why and ends with a failure, by
// itself, in a folder with its settings and the sample database.
TEST(DamagedLibrary, AStartWindowThatCannotBeMadeEndsTheProgramWithAReport) {
    const fs::path bin = fs::absolute(hanzel::fuzz::BinDir());
    std::string error;
    auto library = pbvm::LibraryReader::Open((bin / "pbhanzel").string(), error);
    ASSERT_TRUE(library) << error;
    Bytes program = hanzel::fuzz::ReadFile(bin / "pbhanzel");
    program.resize(library->headerOffset());
    const std::string typeNames("borderstyle\0menu\0", 17);
    const struct {
        std::string line, changed, said;
    } damages[] = {
        // A picture dropped from the class with nothing else naming it.
        {"object p_8 picture w_main1 39\n", "", "pbvm: the class w_main1 has no control p_8\n"},
        // Two type names run together: the menu's type is past the list's end.
        {typeNames, "borderstylemenu\0", "pbvm: the class w_main1 has no type 32816\n"},
    };
    for (const auto& d : damages) {
        const fs::path folder = damagedPath();
        fs::create_directories(folder);
        for (const char* file : {"tavorin.ini", "tavorin.mdb", "pb60.rtf"}) fs::copy_file(bin / file, folder / file);
        writeProgram(program, entriesWithChangedLine("w_main1.win", d.line, d.changed), folder / "pbhanzel");
        fs::permissions(folder / "pbhanzel", fs::perms::owner_all, fs::perm_options::add);
        const std::string command = "cd '" + folder.string() + "' && LD_LIBRARY_PATH='" + bin.string() +
                                    "' QT_QPA_PLATFORM=offscreen timeout 60 ./pbhanzel 2> said.txt";
        const int status = std::system(command.c_str());
        std::ifstream saidFile(folder / "said.txt");
        const std::string said((std::istreambuf_iterator<char>(saidFile)), std::istreambuf_iterator<char>());
        fs::remove_all(folder);
        ASSERT_TRUE(WIFEXITED(status)) << status << ": " << said;
        EXPECT_EQ(WEXITSTATUS(status), 1) << said;
        EXPECT_NE(said.find(d.said), std::string::npos) << said;
        EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
    }
}

}  // namespace
