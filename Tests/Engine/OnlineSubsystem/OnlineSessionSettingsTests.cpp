/*
 * Checks how session settings travel and how searches use them, without sockets or a subsystem.
 * The first test writes an answer packet and reads it back, the second compares search parameters
 * with a session's settings one operator at a time, and the third pins what a newly made search
 * asks for.
 */
#include "CoreMinimal.h"
#include "LAN/LanBeaconPacket.h"
#include "OnlineSessionSettings.h"

#include <gtest/gtest.h>

TEST(OnlineSessionSettingsTests, OnlySettingsAdvertisedThroughTheServiceTravel)
{
	LanBeacon::FSessionAnswer Answer;
	Answer.OwnerId = TEXT("owner");
	Answer.OwnerName = TEXT("Host");
	Answer.SessionId = TEXT("session");
	Answer.GamePort = 7777;
	Answer.Settings.NumPublicConnections = 2;
	Answer.NumOpenPublicConnections = 1;
	// Two flags are set and bIsLANMatch is left alone. The check after reading expects exactly
	// that, so a flag lost or mixed up with its neighbour would show.
	Answer.Settings.bShouldAdvertise = true;
	Answer.Settings.bUseLobbiesIfAvailable = true;
	Answer.Settings.Set(FName(TEXT("Hidden")), 1, EOnlineDataAdvertisementType::DontAdvertise);
	Answer.Settings.Set(FName(TEXT("Service")), FString(TEXT("text")), EOnlineDataAdvertisementType::ViaOnlineService);
	// 2.5 has an exact binary form, so the value read back can be compared with ==.
	Answer.Settings.Set(FName(TEXT("Ping")), 2.5, EOnlineDataAdvertisementType::ViaOnlineServiceAndPing);
	Answer.Settings.Set(FName(TEXT("Flag")), true, EOnlineDataAdvertisementType::ViaOnlineServiceAndPing);
	// Needs more than 32 bits and is negative, so a value cut to 32 bits or read without its sign
	// would not compare equal.
	Answer.Settings.Set(FName(TEXT("Big")), static_cast<int64>(-5000000000LL), EOnlineDataAdvertisementType::ViaOnlineService);

	TArray<uint8> Packet;
	ASSERT_TRUE(LanBeacon::WriteAnswer(42, 7, Answer, Packet));
	LanBeacon::FPacketHeader Header;
	// The game id must be the 42 the packet was written with, or the header is refused. The nonce
	// is not checked by the reader but handed back for the caller to compare.
	ASSERT_EQ(LanBeacon::ReadHeader(Packet.GetData(), Packet.Num(), 42, Header), LanBeacon::EPacketError::Ok);
	EXPECT_EQ(Header.Nonce, 7u);
	LanBeacon::FSessionAnswer Read;
	ASSERT_EQ(LanBeacon::ReadAnswer(Packet.GetData(), Packet.Num(), Read), LanBeacon::EPacketError::Ok);

	EXPECT_EQ(Read.OwnerName, TEXT("Host"));
	EXPECT_EQ(Read.GamePort, 7777);
	EXPECT_EQ(Read.NumOpenPublicConnections, 1);
	EXPECT_TRUE(Read.Settings.bShouldAdvertise && Read.Settings.bUseLobbiesIfAvailable && !Read.Settings.bIsLANMatch);
	// Five settings were put in and the hidden one stays behind.
	EXPECT_EQ(Read.Settings.Settings.Num(), 4);
	EXPECT_FALSE(Read.Settings.Settings.Contains(FName(TEXT("Hidden"))));
	FString Text;
	// The starting values differ from those sent, so a Get that returned true without writing
	// would still be noticed.
	double Ping = 0.0;
	bool bFlag = false;
	int64 Big = 0;
	EXPECT_TRUE(Read.Settings.Get(FName(TEXT("Service")), Text) && Text == TEXT("text"));
	EXPECT_TRUE(Read.Settings.Get(FName(TEXT("Ping")), Ping) && Ping == 2.5);
	EXPECT_TRUE(Read.Settings.Get(FName(TEXT("Flag")), bFlag) && bFlag);
	EXPECT_TRUE(Read.Settings.Get(FName(TEXT("Big")), Big) && Big == -5000000000LL);
	EXPECT_EQ(Read.Settings.GetAdvertisementType(FName(TEXT("Ping"))), EOnlineDataAdvertisementType::ViaOnlineServiceAndPing);
}

TEST(OnlineSessionSettingsTests, SearchKeysCompareWithTheSessionsSettings)
{
	FSessionSettings Settings;
	Settings.Add(FName(TEXT("Act")), FOnlineSessionSetting(FVariantData(3), EOnlineDataAdvertisementType::ViaOnlineService));
	Settings.Add(FName(TEXT("Ruleset")), FOnlineSessionSetting(FVariantData(TEXT("bravo")), EOnlineDataAdvertisementType::ViaOnlineService));
	struct FCase
	{
		const TCHAR* Key;
		FVariantData Value;
		EOnlineComparisonOp::Type Op;
		bool bMatches;
	};
	// The session's value stands on the left: GreaterThan with 2 matches because 3 > 2. Numbers
	// compare across types, so the integer 3 equals 3.0, while strings compare by case and order,
	// with "bravo" after "alpha". A string and a number are never equal, so NotEquals matches
	// them. A key the session lacks matches nothing, not even NotEquals.
	const FCase Cases[] = {
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::Equals, true},
		{TEXT("Act"), FVariantData(4), EOnlineComparisonOp::Equals, false},
		{TEXT("Act"), FVariantData(4), EOnlineComparisonOp::NotEquals, true},
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::NotEquals, false},
		{TEXT("Act"), FVariantData(2), EOnlineComparisonOp::GreaterThan, true},
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::GreaterThan, false},
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::GreaterThanEquals, true},
		{TEXT("Act"), FVariantData(4), EOnlineComparisonOp::GreaterThanEquals, false},
		{TEXT("Act"), FVariantData(4), EOnlineComparisonOp::LessThan, true},
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::LessThan, false},
		{TEXT("Act"), FVariantData(3), EOnlineComparisonOp::LessThanEquals, true},
		{TEXT("Act"), FVariantData(2), EOnlineComparisonOp::LessThanEquals, false},
		{TEXT("Act"), FVariantData(3.0), EOnlineComparisonOp::Equals, true},
		{TEXT("Ruleset"), FVariantData(TEXT("bravo")), EOnlineComparisonOp::Equals, true},
		{TEXT("Ruleset"), FVariantData(TEXT("Bravo")), EOnlineComparisonOp::Equals, false},
		{TEXT("Ruleset"), FVariantData(TEXT("alpha")), EOnlineComparisonOp::NotEquals, true},
		{TEXT("Ruleset"), FVariantData(TEXT("alpha")), EOnlineComparisonOp::GreaterThan, true},
		{TEXT("Ruleset"), FVariantData(TEXT("bravo")), EOnlineComparisonOp::GreaterThanEquals, true},
		{TEXT("Ruleset"), FVariantData(TEXT("charlie")), EOnlineComparisonOp::LessThan, true},
		{TEXT("Ruleset"), FVariantData(TEXT("alpha")), EOnlineComparisonOp::LessThanEquals, false},
		{TEXT("Ruleset"), FVariantData(3), EOnlineComparisonOp::Equals, false},
		{TEXT("Ruleset"), FVariantData(3), EOnlineComparisonOp::NotEquals, true},
		{TEXT("Missing"), FVariantData(0), EOnlineComparisonOp::Equals, false},
		{TEXT("Missing"), FVariantData(0), EOnlineComparisonOp::NotEquals, false},
	};
	for (const FCase& Case : Cases)
	{
		// A new search for each row holds a single parameter, so the result is that of one
		// comparison.
		FOnlineSearchSettings Search;
		Search.SearchParams.Add(FName(Case.Key), FOnlineSessionSearchParam(Case.Value, Case.Op));
		EXPECT_EQ(Search.Matches(Settings), Case.bMatches) << Case.Key << " op " << static_cast<int>(Case.Op) << " " << *Case.Value.ToString();
	}
}

TEST(OnlineSessionSettingsTests, ADefaultSearchAsksForAnyMapAndNoSpecialServers)
{
	const FOnlineSessionSearch Search;
	// The four are the map name and the three server flags checked below.
	EXPECT_EQ(Search.QuerySettings.SearchParams.Num(), 4);
	FString Map = TEXT("unset");
	bool bDedicated = true;
	EXPECT_TRUE(Search.QuerySettings.Get(SETTING_MAPNAME, Map) && Map.IsEmpty());
	for (const FName& Key : {SEARCH_DEDICATED_ONLY, SEARCH_EMPTY_SERVERS_ONLY, SEARCH_SECURE_SERVERS_ONLY})
	{
		// Set back to true each time, because the previous key left it false and a Get that wrote
		// nothing would then go unseen.
		bDedicated = true;
		EXPECT_TRUE(Search.QuerySettings.Get(Key, bDedicated) && !bDedicated) << *Key.ToString();
		EXPECT_EQ(Search.QuerySettings.SearchParams[Key].ComparisonOp, EOnlineComparisonOp::Equals);
	}
	// A record that has no session info cannot be reached.
	FOnlineSessionSearchResult Result;
	EXPECT_FALSE(Result.IsSessionInfoValid());
	// Without session info the id is this fixed text and not an empty string, so testing the id
	// for emptiness does not tell whether a session can be reached.
	EXPECT_EQ(Result.GetSessionIdStr(), TEXT("InvalidSession"));
}
