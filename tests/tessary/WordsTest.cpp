// The online client's words as the player reads them, and the keys of the remembered login
// as a settings file of an earlier run holds them, letter for letter. The tests beside
// this one compare what the windows show with the client's names for these words; here
// the names are held to the words themselves.
#include <gtest/gtest.h>

#include <string>

#include "tessary/LoginWindow.h"
#include "tessary/Tessary.h"

using tessary::LoginWindow;
using tessary::Tessary;

TEST(TessaryWords, TheMessagesAreThePlayersWords) {
    const std::pair<std::string, std::string> said[] = {
        {Tessary::CONNECT_FAILED, "Unable to connect to Tessary/Net"},
        {Tessary::BAD_LOGIN, "Bad username/password."},
        {Tessary::DOWNLOAD_FAILED, "Unable to Download Game!"},
        {Tessary::UPLOAD_FAILED, "Unable to Upload Game!"},
        {Tessary::UPLOADED, "Game Successfully Uploaded!"},
        {Tessary::PLAIN_HTTP_REFUSED, "Tessary/Net needs an https:// address"},
        {Tessary::NOT_LOGGED_IN, "Not a valid Tessary/Net account!"},
        {Tessary::NO_SAVES, "No saves uploaded to Tessary/Net!"},
        {LoginWindow::NO_NAME, "You must enter a username."},
        {LoginWindow::NO_PASSWORD, "You must enter a password."},
    };
    for (const auto& [name, words] : said) EXPECT_EQ(name, words);
}

// A login remembered by an earlier run is found under the same keys.
TEST(TessaryWords, TheRememberedLoginKeepsItsKeys) {
    EXPECT_EQ(std::string(Tessary::USER_KEY), "tessary_user");
    EXPECT_EQ(std::string(Tessary::PASS_KEY), "tessary_pass");
}
