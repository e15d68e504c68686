/*
 * Checks that KeptSettings loads key=value text, hands out and changes values and saves them back,
 * using real files in a temporary folder. The fixture empties that folder before a test and
 * removes it afterwards. load() and save() answer with an empty string for success and a message
 * otherwise, so the failure checks look for a telling piece of the message. What load() met
 * decides what a later save() does with the old file: replace it, put it aside or refuse.
 */
#include "platform/files/kept_settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

class KeptSettingsTest : public testing::Test {
protected:
    KeptSettingsTest()
        : folder_(fs::temp_directory_path() / ("plix-settings-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~KeptSettingsTest() override { fs::remove_all(folder_); }

    fs::path file(const char* name = SettingsFileName) const { return folder_ / name; }
    std::string read(const char* name = SettingsFileName) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

    fs::path folder_;
};

TEST_F(KeptSettingsTest, ASaveReplacesTheFileWholeKeepingSettingsItDoesNotKnow) {
    KeptSettings settings(file());
    EXPECT_EQ(settings.load(), "");
    EXPECT_FALSE(settings.present()) << "a missing file is no fault";
    write("theme=dark\r\nname=Kati\n\n");
    EXPECT_EQ(settings.load(), "");
    EXPECT_TRUE(settings.present());
    EXPECT_EQ(settings.value("name"), "Kati");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the d would join \x96.
    settings.set("name", "\xC3\x96"
                         "d\xC3\xB6n");
    EXPECT_EQ(settings.save(), "");
    EXPECT_EQ(read(), "theme=dark\nname=\xC3\x96"
                      "d\xC3\xB6n\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(KeptSettingsTest, ADamagedFileIsKeptAsideAndOneThatCannotBeReadIsLeftAlone) {
    write("name=Kati\n=no key\n");
    KeptSettings damaged(file());
    EXPECT_NE(damaged.load().find("line 2"), std::string::npos);
    EXPECT_EQ(damaged.value("name"), "Kati");
    EXPECT_EQ(damaged.save(), "");
    // The old bytes go aside unchanged, while the new file holds just the line that could be read.
    EXPECT_EQ(read("plix.cfg.bad"), "name=Kati\n=no key\n");
    EXPECT_EQ(read(), "name=Kati\n");

    fs::remove(file());
    fs::create_directory(file()); // in the way, and no file to read
    KeptSettings unreadable(file());
    EXPECT_NE(unreadable.load().find("cannot be read"), std::string::npos);
    EXPECT_TRUE(unreadable.present());
    unreadable.set("name", "Kati");
    // A path that exists but could not be read counts as present, and saving must not replace it.
    EXPECT_NE(unreadable.save().find("left as it is"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file()));

    KeptSettings nowhere(folder_ / "missing folder" / SettingsFileName);
    nowhere.set("name", "Kati");
    EXPECT_NE(nowhere.save().find("could not be written"), std::string::npos);
}

} // namespace
} // namespace plix
