/*
 * Checks the two pure steps that turn a call into an HTTP request, with no server involved.
 * BuildUrl fills placeholders in a template and appends the query; MakeJsonBody writes a record as
 * JSON with its member names restyled.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NimbrelRequest.h"
#include "NimbrelTestRecords.h"

using nlohmann::json;
using Nimbrel::FNimbrelRequest;

// One URL to build. The pairs are kept in vectors because query keys may repeat and their order
// shows in the result.
struct FUrlCase
{
	const char* Name;
	const TCHAR* Template;
	std::vector<std::pair<const TCHAR*, const TCHAR*>> PathParams;
	std::vector<std::pair<const TCHAR*, const TCHAR*>> QueryParams;
	const char* Expected;
};

class NimbrelBuildUrlTest : public ::testing::TestWithParam<FUrlCase>
{
};

TEST_P(NimbrelBuildUrlTest, FillsPlaceholdersAndAppendsTheQuery)
{
	const FUrlCase& Case = GetParam();
	FNimbrelRequestUrl Url;
	Url.Template = Case.Template;
	for (const auto& [Key, Value] : Case.PathParams)
	{
		Url.PathParams.Add(Key, Value);
	}
	for (const auto& [Key, Value] : Case.QueryParams)
	{
		Url.QueryParams.Emplace(Key, Value);
	}
	EXPECT_EQ(FNimbrelRequest::BuildUrl(Url).ToStdString(), Case.Expected);
}

// In PathValueIsEncoded the value itself contains {id}; it comes out as %7Bid%7D and is not filled
// in a second time. Placeholders match without regard to case, a blank becomes %20 rather than a
// plus sign, and the UTF-8 bytes C3 A9 become %C3%A9.
INSTANTIATE_TEST_SUITE_P(Urls, NimbrelBuildUrlTest,
	::testing::Values(
		FUrlCase{"Unchanged", TEXT("https://h/p"), {}, {}, "https://h/p"},
		FUrlCase{"Placeholder", TEXT("https://h/boards/{board_id}:submit"), {{TEXT("board_id"), TEXT("b-1")}}, {}, "https://h/boards/b-1:submit"},
		FUrlCase{"UpperCasePlaceholder", TEXT("https://h/boards/{BOARD_ID}"), {{TEXT("board_id"), TEXT("b")}}, {}, "https://h/boards/b"},
		FUrlCase{"EveryOccurrence", TEXT("/{x}/{x}"), {{TEXT("x"), TEXT("v")}}, {}, "/v/v"},
		FUrlCase{"EmptyValueLeavesTheSlashes", TEXT("/boxes/{recipient}/messages"), {{TEXT("recipient"), TEXT("")}}, {}, "/boxes//messages"},
		FUrlCase{"PathValueIsEncoded", TEXT("/o/{id}"), {{TEXT("id"), TEXT("a/b?c#{id}")}}, {}, "/o/a%2Fb%3Fc%23%7Bid%7D"},
		FUrlCase{"RepeatedKeysInOrder", TEXT("/l"), {}, {{TEXT("ids"), TEXT("b")}, {TEXT("ids"), TEXT("a")}, {TEXT("x"), TEXT("1")}}, "/l?ids=b&ids=a&x=1"},
		FUrlCase{"QueryIsEncoded", TEXT("/l"), {}, {{TEXT("address.room"), TEXT("a&b=c d~e_f-g.h")}}, "/l?address.room=a%26b%3Dc%20d~e_f-g.h"},
		FUrlCase{"Utf8BytesAreEncoded", TEXT("/l"), {}, {{TEXT("k"), TEXT("\xc3\xa9")}}, "/l?k=%C3%A9"}),
	[](const ::testing::TestParamInfo<FUrlCase>& Info) { return std::string(Info.param.Name); });

// Member names follow the services' style; string values are data and are never renamed.
TEST(NimbrelJsonBody, RenamesMemberNamesOnly)
{
	FNimbrelTestRecord Record;
	Record.ID = TEXT("iD");
	Record.IDs.Add(TEXT("iDs"));
	// The quotes belong to the value, so the writer has to escape them for the body to stay valid
	// JSON.
	Record.PlayerID = TEXT("\"iD\"");
	Record.Label = TEXT("iD");
	Record.Inner.AddDefaulted();
	Record.Inner[0].ID = TEXT("inner");
	// Expected has no entry for this member, so a set value must still stay out of the body.
	Record.Hidden = TEXT("secret");

	const FString Body = FNimbrelRequest::MakeJsonBody(Record);
	ASSERT_TRUE(json::accept(Body.ToStdString())) << Body.ToStdString();
	const json Parsed = json::parse(Body.ToStdString());
	const json Expected = {
		{"id", "iD"},
		{"ids", {"iDs"}},
		{"playerId", "\"iD\""},
		{"label", "iD"},
		{"inner", {{{"id", "inner"}}}},
	};
	// Comparing parsed values makes member order and white space irrelevant, while an extra or
	// missing member still fails.
	EXPECT_EQ(Parsed, Expected);
}
