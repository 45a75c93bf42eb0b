#include "kit/SettingsStore.h"

#include <cmath>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "kit/Files.h"
#include "kit/System.h"

using kit::SettingsStore;
using kit::SettingValue;

TEST(SettingsStore, EveryChangeIsOnDiskAndReadsBackWithItsKind) {
    TempFolder dir;
    std::string file = dir / "settings";
    {
        SettingsStore s(file);
        EXPECT_TRUE(s.set("serialize", true));
        s.set("fullscreen", false);
        s.set("bgm_vol", 0.6);
        s.set("battle_speed", 32);
        s.set("tessary_user", "Ann\tO'Neil\\\nx");
        s.set("help", SettingValue());
        s.set("gone", 1);
        s.remove("gone");
    }
    SettingsStore again(file);
    EXPECT_EQ(again.data().size(), 6u);
    EXPECT_EQ(again.get("serialize"), SettingValue(true));
    EXPECT_EQ(again.get("fullscreen"), SettingValue(false));
    EXPECT_EQ(again.get("bgm_vol").toNumber(), 0.6);
    EXPECT_EQ(again.get("battle_speed").toInt(), 32);
    EXPECT_EQ(again.get("tessary_user").text(), "Ann\tO'Neil\\\nx");
    EXPECT_TRUE(again.has("help"));
    EXPECT_TRUE(again.get("help").isEmpty());
    EXPECT_FALSE(again.has("gone"));
}

TEST(SettingsStore, AFlagCountsOnlyWhenItsValueEqualsOne) {
    struct Case {
        SettingValue value;
        bool set;
    } cases[] = {
        {true, true},   {false, false}, {1, true},       {1.0, true},    {2, false},
        {0.5, false},   {"1", true},    {"true", false}, {"", false},    {SettingValue(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.isTrue(), c.set);
    EXPECT_EQ(SettingValue().toInt(), 0);
    EXPECT_TRUE(std::isnan(SettingValue("abc").toNumber()));
}

TEST(SettingsStore, ACorruptFileReadsAsEmptyAndIsReplacedOnTheNextChange) {
    TempFolder dir;
    std::string file = dir / "settings";
    for (const char* junk : {"", "garbage", "kit-settings 1\nkey\tb\t1",  // cut-off line
                             "kit-settings 1\nkey\tq\t1\n", "kit-settings 1\nkey\tn\tabc\n",
                             "kit-settings 1\nk\\x\ts\tv\n", "\xff\xfe\x00\x01"}) {
        kit::Files::writeText(file, junk);
        SettingsStore s(file);
        EXPECT_TRUE(s.data().empty()) << junk;
        s.set("help", 999);
        EXPECT_EQ(SettingsStore(file).get("help").toInt(), 999);
    }
}

TEST(SettingsStore, LivesUnderTheApplicationsConfigurationFolder) {
    TempFolder dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    kit::System::setPackage({"Brenvarra", "Quorveld", "id", "1"});
    auto store = SettingsStore::getLocal("settings-test");
    EXPECT_EQ(store, SettingsStore::getLocal("settings-test"));  // one per name
    EXPECT_EQ(store->path(), dir.path() + "/Brenvarra/Quorveld/settings-test");
    store->set("fullscreen", true);  // creates the folders on the way
    EXPECT_TRUE(kit::Files::exists(store->path()));
    ::unsetenv("XDG_CONFIG_HOME");
}
