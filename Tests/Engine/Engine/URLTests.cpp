/*
 * Builds FURL values from text and compares map, host, port and options, then reads option strings
 * through UGameplayStatics. A URL is parsed against an optional base and a travel type, which
 * decide what is taken over when the text leaves a part out. The command line is a further input,
 * because it can supply the default port, so the test that changes it has to put it back.
 */
#include "Engine/URL.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CommandLine.h"

#include <gtest/gtest.h>

TEST(FURLTest, ParsesMapsOptionsAndAddresses)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Map;
		const TCHAR* Host;
		int32 Port;
		int32 NumOptions;
		bool bValid;
	};
	const FCase Cases[] = {
		{TEXT("Arena"), TEXT("Arena"), TEXT(""), 7777, 0, true},
		{TEXT("/Game/Maps/Arena?listen?game=/Script/Foo.Bar"), TEXT("/Game/Maps/Arena"), TEXT(""), 7777, 2, true},
		{TEXT("127.0.0.1:7778"), TEXT("Base"), TEXT("127.0.0.1"), 7778, 0, true},
		{TEXT("example.net/Arena?Name=Bob"), TEXT("/Arena"), TEXT("example.net"), 7777, 1, true},
		{TEXT("10.0.0.1:99999"), TEXT("Base"), TEXT("10.0.0.1"), 7777, 0, false},
		{TEXT("10.0.0.1:port"), TEXT("Base"), TEXT("10.0.0.1"), 7777, 0, false},
	};
	// Text that is only an address names no map, so the map comes from this base. A port that is
	// too large or isn't a number makes the URL invalid, but the host is kept and the port stays
	// at 7777.
	FURL Base;
	Base.Map = TEXT("Base");
	for (const FCase& Case : Cases)
	{
		const FURL URL(&Base, Case.Text, TRAVEL_Absolute);
		EXPECT_EQ(URL.Map, FString(Case.Map)) << Case.Text;
		EXPECT_EQ(URL.Host, FString(Case.Host)) << Case.Text;
		EXPECT_EQ(URL.Port, Case.Port) << Case.Text;
		EXPECT_EQ(URL.Op.Num(), Case.NumOptions) << Case.Text;
		EXPECT_EQ(URL.Valid != 0, Case.bValid) << Case.Text;
	}
}

TEST(FURLTest, OptionsCompareWithoutCaseAndReplaceEarlierValues)
{
	FURL URL(nullptr, TEXT("Arena?Listen?Game=Survival?game=Arcade"), TRAVEL_Absolute);

	EXPECT_TRUE(URL.HasOption(TEXT("listen")));
	EXPECT_STREQ(URL.GetOption(TEXT("GAME="), TEXT("none")), TEXT("Arcade"));
	EXPECT_STREQ(URL.GetOption(TEXT("missing="), TEXT("none")), TEXT("none"));
	// Game and game are one key: the later value took the place of the earlier, which leaves
	// Listen and game=Arcade.
	EXPECT_EQ(URL.Op.Num(), 2);
	EXPECT_EQ(URL.GetMapShortName(), FString(TEXT("Arena")));
}

TEST(FURLTest, RelativeTravelKeepsTheBaseOptions)
{
	const FURL Base(nullptr, TEXT("Arena?listen"), TRAVEL_Absolute);
	const FURL Restart(&Base, TEXT("?Restart"), TRAVEL_Relative);

	EXPECT_EQ(Restart.Map, FString(TEXT("Arena")));
	EXPECT_TRUE(Restart.HasOption(TEXT("listen")));
	EXPECT_TRUE(Restart.HasOption(TEXT("Restart")));
}

TEST(FURLTest, TheCommandLinePortIsTheDefaultOfAddressesWithout)
{
	// The command line is shared by the whole process. It is restored before the checks, and the
	// last check then expects the default port, which holds as long as the test program itself
	// isn't started with a port.
	const FString Saved = FCommandLine::Get();
	FCommandLine::Set(TEXT("Arena?listen -port=0"));
	const FURL Listen(nullptr, TEXT("Arena?listen"), TRAVEL_Absolute);
	const FURL Explicit(nullptr, TEXT("127.0.0.1:7790"), TRAVEL_Absolute);
	FCommandLine::Set(TEXT("-port=70000"));
	const FURL OutOfRange(nullptr, TEXT("127.0.0.1"), TRAVEL_Absolute);
	FCommandLine::Set(*Saved);

	// Zero is accepted as a port from the command line, a port in the address wins over it, and
	// 70000 is out of range and falls back to the standard one.
	EXPECT_EQ(Listen.Port, 0);
	EXPECT_EQ(Explicit.Port, 7790);
	EXPECT_EQ(OutOfRange.Port, FURL::StandardPort);
	EXPECT_EQ(FURL(nullptr, TEXT("127.0.0.1"), TRAVEL_Absolute).Port, FURL::StandardPort);
}

TEST(FGameplayStaticsOptionsTest, ParsesKeysWithoutCase)
{
	// An option counts as present with no equals sign or with nothing after it. A key has to match
	// as a whole, so Nam doesn't find Name.
	const FString Options = TEXT("?Name=Ann?MaxPlayers=4?bFlag?Empty=");
	EXPECT_EQ(UGameplayStatics::ParseOption(Options, TEXT("name")), FString(TEXT("Ann")));
	EXPECT_EQ(UGameplayStatics::GetIntOption(Options, TEXT("MaxPlayers"), 2), 4);
	EXPECT_EQ(UGameplayStatics::GetIntOption(Options, TEXT("Missing"), 2), 2);
	EXPECT_TRUE(UGameplayStatics::HasOption(Options, TEXT("bflag")));
	EXPECT_TRUE(UGameplayStatics::HasOption(Options, TEXT("Empty")));
	EXPECT_FALSE(UGameplayStatics::HasOption(Options, TEXT("Nam")));
}
