// The server configuration: which documents are taken, how their tweakables are written, what is
// cached for the next start, the refresh clock, and one fetch at a time from a loopback service.
#include "CorvainSaveGame.h"
#include "Dom/JsonValue.h"
#include "Game/Social/CorvainSocialServerConfig.h"
#include "Game/Social/SocialTweakables.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelSettings.h"
#include "SocialOnlineTestTypes.h"
#include "UObject/Package.h"
#include "ZRNTweakable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
	// One tweakable of each type the document can write, and one the document cannot.
	TZRNTweakable<bool> GTestBool(TEXT("test__server_config__bool"), false, true, -1000.0f, 1000.0f);
	// Each name is the key a document uses, and the last two numbers are the range to which
	// written values are clamped. The defaults differ from the values the documents write, so a
	// write that did not happen shows up.
	TZRNTweakable<int32> GTestInt(TEXT("test__server_config__int"), 5, true, -1000.0f, 1000.0f);
	TZRNTweakable<float> GTestFloat(TEXT("test__server_config__float"), 1.5f, true, -1000.0f, 1000.0f);
	TZRNTweakable<FVector2D> GTestVector2D(TEXT("test__server_config__vector2d"), FVector2D(1.0f, 2.0f), true, -1000.0f, 1000.0f);
	TZRNTweakable<FVector> GTestVector(TEXT("test__server_config__vector"), FVector(1.0f, 2.0f, 3.0f), true, -1000.0f, 1000.0f);
	TZRNTweakable<FVector4> GTestVector4(TEXT("test__server_config__vector4"), FVector4(1.0f, 2.0f, 3.0f, 4.0f), true, -1000.0f, 1000.0f);
	TZRNTweakable<FIntPoint> GTestIntPoint(TEXT("test__server_config__intpoint"), FIntPoint(1, 2), true, -1000.0f, 1000.0f);
	TZRNTweakable<FIntVector> GTestIntVector(TEXT("test__server_config__intvector"), FIntVector(1, 2, 3), true, -1000.0f, 1000.0f);
	TZRNTweakable<FIntVector4> GTestIntVector4(TEXT("test__server_config__intvector4"), FIntVector4(1, 2, 3, 4), true, -1000.0f, 1000.0f);
	TZRNTweakable<FLinearColor> GTestColor(TEXT("test__server_config__color"), FLinearColor(0.1f, 0.2f, 0.3f, 0.4f), true, -1000.0f, 1000.0f);
	FZRNTweakableTrigger GTestTrigger(TEXT("test__server_config__trigger"));

	// Tweakables are global, and a document's overrides are not undone by a later one, so values
	// would leak from case to case. The tests with case tables therefore call this before each
	// case, besides the calls in SetUp and TearDown.
	void ResetTestTweakables()
	{
		GTestBool.GetMutable() = GTestBool.GetDefault();
		GTestInt.GetMutable() = GTestInt.GetDefault();
		GTestFloat.GetMutable() = GTestFloat.GetDefault();
		GTestVector2D.GetMutable() = GTestVector2D.GetDefault();
		GTestVector.GetMutable() = GTestVector.GetDefault();
		GTestVector4.GetMutable() = GTestVector4.GetDefault();
		GTestIntPoint.GetMutable() = GTestIntPoint.GetDefault();
		GTestIntVector.GetMutable() = GTestIntVector.GetDefault();
		GTestIntVector4.GetMutable() = GTestIntVector4.GetDefault();
		GTestColor.GetMutable() = GTestColor.GetDefault();
		GTestTrigger.GetMutable() = false;
		// The range test writes this one through a document, so it is put back with the test's own
		// tweakables.
		SocialTweakables::MaxActiveTasks.GetMutable() = SocialTweakables::MaxActiveTasks.GetDefault();
		SocialTweakables::TimeBetweenServerConfigRetrieval.GetMutable() = SocialTweakables::TimeBetweenServerConfigRetrieval.GetDefault();
		SocialTweakables::EnableServerConfigAutoRefresh.GetMutable() = true;
		// A connection also refreshes the pedestals, whose request would take the canned answers.
		SocialTweakables::PedestalsEnable.GetMutable() = false;
	}

	// Tweakables is pasted in as raw JSON members without the outer braces, and nothing is
	// escaped. An argument of "a": 1 gives {"Version": 1, "Tweakables": {"a": 1}}.
	FString Document(const FString& Tweakables, int32 Version = 1)
	{
		return FString::Printf(TEXT("{\"Version\": %d, \"Tweakables\": {%s}}"), Version, *Tweakables);
	}

	// Gives each test a game instance whose service address is a local HTTP server, along with a
	// save game that holds the cached document. Most tests pass documents straight to the
	// configuration; those about fetching use the server.
	class FServerConfigTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			ResetTestTweakables();
			// The setting below is stored under the engine ini's file name, so a run without one
			// needs some name to store and find it by.
			if (GEngineIni.IsEmpty())
			{
				GEngineIni = TEXT("SocialTestsEngine.ini");
			}
			// Written before the instance is created, so that the address is in place when its
			// managers start.
			GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
			Instance = NewInstance();
		}

		virtual void TearDown() override
		{
			// Gives requests still on their way a few frames to finish while the instance exists.
			TickHttpFrames(5);
			Instance->RemoveFromRoot();
			ResetTestTweakables();
			// Has to follow the reset, which switches the pedestals off for these tests.
			SocialTweakables::PedestalsEnable.GetMutable() = true;
		}

		// Creates and starts an instance with Cached as the document left by an earlier run. The
		// result is rooted, so the caller has to remove it from the root again.
		static USocialTestGameInstance* NewInstance(const FString& Cached = FString())
		{
			USocialTestGameInstance* NewOne = NewObject<USocialTestGameInstance>(GetTransientPackage());
			NewOne->AddToRoot();
			// The save game a start-up loads comes before the managers.
			NewOne->SaveGame = NewObject<UCorvainSaveGame>(NewOne);
			// Set before Init, because the cached document is applied during initialisation; a
			// later assignment would not be seen by it.
			NewOne->SaveGame->CachedServerConfig = Cached;
			NewOne->Init();
			return NewOne;
		}

		UCorvainSocialServerConfig* Config() const { return Instance->Social()->GetServerConfig(); }
		FString Cached() const { return Instance->SaveGame->CachedServerConfig; }

		// The manager's tick and the HTTP module's until Done holds (bounded).
		bool PumpUntil(const std::function<bool()>& Done)
		{
			// The manager's tick moves its tasks along and the HTTP tick moves the requests, so a
			// fetch needs both. The manager is given 0 seconds, which keeps the refresh clock
			// still while waiting.
			return TickHttpUntil([&] {
				Instance->Social()->Tick(0.0f);
				return Done();
			});
		}

		FLoopbackHttpServer Server;
		USocialTestGameInstance* Instance = nullptr;
	};
}

TEST_F(FServerConfigTest, DocumentsAreTakenOnlyWithASupportedVersion)
{
	struct FCase
	{
		const TCHAR* Name;
		FString Text;
		bool bTaken;
		bool bCached;
	};
	// Taken and cached differ for the empty document alone: it is no configuration, yet it clears
	// the cache. The documents with an unsupported version carry a 9, so applying one by mistake
	// would show. The padding by itself is as long as the limit, and the JSON around it takes the
	// document over.
	const FCase Cases[] = {
		{TEXT("empty"), TEXT(""), false, true},
		{TEXT("version 1"), TEXT("{\"Version\": 1, \"Tweakables\": {}}"), true, true},
		{TEXT("version 0"), TEXT("{\"Version\": 0, \"Tweakables\": {\"test__server_config__int\": 9}}"), false, false},
		{TEXT("no version"), TEXT("{\"Tweakables\": {\"test__server_config__int\": 9}}"), false, false},
		{TEXT("a version that is text"), TEXT("{\"Version\": \"2\", \"Tweakables\": {\"test__server_config__int\": 9}}"), false, false},
		{TEXT("not an object"), TEXT("[1, 2]"), false, false},
		{TEXT("not JSON"), TEXT("{\"Version\": 1,"), false, false},
		{TEXT("over 64 KiB"), Document(FString::Printf(TEXT("\"pad\": \"%s\""), *FString::ChrN(UCorvainSocialServerConfig::MaxDocumentBytes, TEXT('x')))), false, false},
	};
	const FString Good = Document(TEXT("\"test__server_config__int\": 3"));
	for (const FCase& Case : Cases)
	{
		ResetTestTweakables();
		// Every case starts from a document that was taken. A refused one must then leave the 3
		// and the cached text alone, even though HasConfig turns false: the overrides outlive the
		// document that wrote them.
		Config()->ReceiveServerConfig(Good);
		ASSERT_EQ(GTestInt.Get(), 3) << Case.Name;
		Config()->ReceiveServerConfig(Case.Text);
		EXPECT_EQ(Config()->HasConfig(), Case.bTaken) << Case.Name;
		EXPECT_EQ(GTestInt.Get(), 3) << "a refused document changes no tweakable: " << Case.Name;
		EXPECT_EQ(Cached(), Case.bCached ? Case.Text : Good) << "only a taken (or empty) document replaces the cached one: " << Case.Name;
	}
}

TEST_F(FServerConfigTest, EachTypeTakesItsShapeAndNothingElse)
{
	struct FCase
	{
		const TCHAR* Member;
		TFunction<bool()> Written;
	};
	// The last name is in capitals, because names are matched without regard to case.
	const FCase Good[] = {
		{TEXT("\"test__server_config__bool\": true"), [] { return GTestBool.Get(); }},
		{TEXT("\"test__server_config__int\": 42"), [] { return GTestInt.Get() == 42; }},
		{TEXT("\"test__server_config__float\": 2.25"), [] { return GTestFloat.Get() == 2.25f; }},
		{TEXT("\"test__server_config__vector2d\": {\"x\": 5, \"y\": 6}"), [] { return GTestVector2D.Get() == FVector2D(5.0f, 6.0f); }},
		{TEXT("\"test__server_config__vector\": {\"x\": 5, \"y\": 6, \"z\": 7}"), [] { return GTestVector.Get() == FVector(5.0f, 6.0f, 7.0f); }},
		{TEXT("\"test__server_config__vector4\": {\"x\": 5, \"y\": 6, \"z\": 7, \"w\": 8}"), [] { return GTestVector4.Get() == FVector4(5.0f, 6.0f, 7.0f, 8.0f); }},
		{TEXT("\"test__server_config__intpoint\": {\"x\": 5, \"y\": 6}"), [] { return GTestIntPoint.Get() == FIntPoint(5, 6); }},
		{TEXT("\"test__server_config__intvector\": {\"x\": 5, \"y\": 6, \"z\": 7}"), [] { return GTestIntVector.Get() == FIntVector(5, 6, 7); }},
		{TEXT("\"test__server_config__intvector4\": {\"x\": 5, \"y\": 6, \"z\": 7, \"w\": 8}"), [] { return GTestIntVector4.Get() == FIntVector4(5, 6, 7, 8); }},
		{TEXT("\"TEST__SERVER_CONFIG__COLOR\": {\"r\": 1, \"g\": 0.5, \"b\": 0, \"a\": 1}"), [] { return GTestColor.Get() == FLinearColor(1.0f, 0.5f, 0.0f, 1.0f); }},
	};
	for (const FCase& Case : Good)
	{
		ResetTestTweakables();
		Config()->ReceiveServerConfig(Document(Case.Member));
		EXPECT_TRUE(Case.Written()) << Case.Member;
		// A document writes the current value and not the default, so even after the case that
		// writes 42 the default is still 5, and a reset can return to it.
		EXPECT_EQ(GTestInt.GetDefault(), 5) << "the registered default stays";
	}

	// Nothing is converted or filled in: a vector needs all its components, text is no number, a
	// number is no bool, and an array is no colour. A trigger cannot be written at all, and an
	// unknown name is passed over.
	const TCHAR* const Refused[] = {
		TEXT("\"test__server_config__vector\": {\"x\": 1}"),
		TEXT("\"test__server_config__vector\": {\"x\": 1, \"y\": 2, \"z\": \"3\"}"),
		TEXT("\"test__server_config__float\": true"),
		TEXT("\"test__server_config__int\": \"7\""),
		TEXT("\"test__server_config__bool\": 1"),
		TEXT("\"test__server_config__color\": [1, 1, 1, 1]"),
		TEXT("\"test__server_config__trigger\": true"),
		TEXT("\"test__server_config__nothing_by_this_name\": 1"),
	};
	for (const TCHAR* Member : Refused)
	{
		ResetTestTweakables();
		// A valid member follows the refused one, which shows that one bad member does not end the
		// reading. Where the refused member is the int itself the name occurs twice, and the later
		// 6 counts.
		Config()->ReceiveServerConfig(Document(FString(Member) + TEXT(", \"test__server_config__int\": 6")));
		EXPECT_EQ(GTestVector.Get(), GTestVector.GetDefault()) << Member;
		EXPECT_EQ(GTestFloat.Get(), GTestFloat.GetDefault()) << Member;
		EXPECT_FALSE(GTestBool.Get()) << Member;
		EXPECT_EQ(GTestColor.Get(), GTestColor.GetDefault()) << Member;
		EXPECT_FALSE(GTestTrigger.Get()) << Member;
		EXPECT_EQ(GTestInt.Get(), 6) << "the other members are still written: " << Member;
	}
}

TEST_F(FServerConfigTest, NumbersAreClampedToTheTweakablesRange)
{
	struct FCase
	{
		const TCHAR* Member;
		TFunction<bool()> Holds;
	};
	// 1e12 does not fit an int32, so it must be clamped before it is narrowed to give 1000. 1e400
	// is beyond a double: it may be dropped or end at the upper limit, but must not arrive as
	// infinity. The components of a point are clamped one by one, and the task limit has a lower
	// bound of 1.
	const FCase Cases[] = {
		{TEXT("\"test__server_config__int\": 1e12"), [] { return GTestInt.Get() == 1000; }},
		{TEXT("\"test__server_config__float\": -1e300"), [] { return GTestFloat.Get() == -1000.0f; }},
		{TEXT("\"test__server_config__float\": 1e400"), [] { return GTestFloat.Get() == GTestFloat.GetDefault() || GTestFloat.Get() == 1000.0f; }},
		{TEXT("\"test__server_config__intpoint\": {\"x\": -5000, \"y\": 5000}"), [] { return GTestIntPoint.Get() == FIntPoint(-1000, 1000); }},
		{TEXT("\"corvain__social__tasks__max_active_tasks\": 0"), [] { return SocialTweakables::MaxActiveTasks.Get() == 1; }},
		{TEXT("\"corvain__social__tasks__max_active_tasks\": -40"), [] { return SocialTweakables::MaxActiveTasks.Get() == 1; }},
	};
	for (const FCase& Case : Cases)
	{
		ResetTestTweakables();
		Config()->ReceiveServerConfig(Document(Case.Member));
		EXPECT_TRUE(Case.Holds()) << Case.Member;
		EXPECT_TRUE(std::isfinite(GTestFloat.Get())) << Case.Member;
	}
}

TEST_F(FServerConfigTest, OverridesStayUntilAnotherDocumentWritesThem)
{
	Config()->ReceiveServerConfig(Document(TEXT("\"test__server_config__int\": 8, \"test__server_config__float\": 3")));
	// Leaves the float out on purpose: the int goes from 8 to 9 while the float stays at 3 and
	// does not fall back to its default of 1.5.
	Config()->ReceiveServerConfig(Document(TEXT("\"test__server_config__int\": 9")));
	EXPECT_EQ(GTestInt.Get(), 9);
	EXPECT_EQ(GTestFloat.Get(), 3.0f) << "a name the later document leaves out keeps its override";
	Config()->ReceiveServerConfig(Document(TEXT("\"test__server_config__int\": 1"), 0));
	EXPECT_EQ(GTestInt.Get(), 9) << "nor does a refused document restore anything";
}

TEST_F(FServerConfigTest, TheCachedDocumentIsInForceFromStartUp)
{
	// The fixture's own instance started with an empty cache and the int at 5, so the 77 can only
	// come from this second start.
	USocialTestGameInstance* Restarted = NewInstance(Document(TEXT("\"test__server_config__int\": 77")));
	EXPECT_EQ(GTestInt.Get(), 77) << "applied while the manager initialises, before any connection";
	EXPECT_TRUE(Restarted->Social()->GetServerConfig()->HasConfig());
	// Start-up alone must not contact the service; the document comes from the save game.
	EXPECT_EQ(Server.GetRequestCount(), 0u);
	// TearDown releases just the fixture's own instance.
	Restarted->RemoveFromRoot();
}

TEST_F(FServerConfigTest, ValuesAreReadByDottedPath)
{
	EXPECT_EQ(Config()->GetValue(TEXT("Version")), nullptr) << "no document";
	Config()->ReceiveServerConfig(TEXT("{\"Version\": 2, \"A\": {\"B\": 12, \"C\": {\"D\": \"deep\"}}, \"S\": \"text\", \"N\": 1.5, \"Flat\": 4}"));
	struct FCase
	{
		const TCHAR* Path;
		bool bFound;
	};
	// A path may end at an object, as A does, but cannot pass through a plain value, as Flat.B
	// tries to. Case is ignored here too.
	const FCase Cases[] = {{TEXT("A.B"), true}, {TEXT("a.b"), true}, {TEXT("A.C.D"), true}, {TEXT("A.Missing"), false}, {TEXT("Flat.B"), false}, {TEXT("Missing.B"), false}, {TEXT("A"), true}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Config()->GetValue(Case.Path) != nullptr, Case.bFound) << Case.Path;
	}
	// The typed getters return the caller's fallback both for a missing path and for a value of
	// another type; nothing is parsed out of text.
	EXPECT_EQ(Config()->GetInt(TEXT("A.B"), 7), 12);
	EXPECT_EQ(Config()->GetInt(TEXT("A.Missing"), 7), 7);
	EXPECT_EQ(Config()->GetInt(TEXT("S"), 7), 7) << "text is no number";
	EXPECT_EQ(Config()->GetFloat(TEXT("N"), 0.0f), 1.5f);
	EXPECT_EQ(Config()->GetString(TEXT("A.C.D"), TEXT("none")), TEXT("deep"));
	EXPECT_EQ(Config()->GetString(TEXT("A.Nope"), TEXT("none")), TEXT("none"));
}

TEST_F(FServerConfigTest, TheRefreshClockCountsConnectedTimeOnly)
{
	UCorvainSocialServerConfig* Refresh = Config();
	Instance->Social()->SetConnected(false);
	Refresh->Tick(5000.0f);
	EXPECT_EQ(Refresh->GetTimeSinceRefresh(), 0.0f) << "no time while disconnected";
	Instance->Social()->SetConnected(true);
	// The connected stretches add up, 1000 + 2600 = 3600, while the 1000 seconds spent offline
	// between them do not count. The comparison with the interval is strict, so it takes one more
	// frame of 1/60 s to start the refresh.
	Refresh->Tick(1000.0f);
	Instance->Social()->SetConnected(false);
	Refresh->Tick(1000.0f);
	EXPECT_EQ(Refresh->GetTimeSinceRefresh(), 1000.0f) << "nor is it reset";
	Instance->Social()->SetConnected(true);
	Refresh->Tick(2600.0f);
	EXPECT_FALSE(Refresh->IsRefreshInFlight()) << "exactly 3600 s is not past the interval";
	Refresh->Tick(1.0f / 60.0f);
	EXPECT_TRUE(Refresh->IsRefreshInFlight()) << "the next frame is";
	// The clock returns to zero when the refresh starts, not when its answer arrives.
	EXPECT_EQ(Refresh->GetTimeSinceRefresh(), 0.0f);

	SocialTweakables::EnableServerConfigAutoRefresh.GetMutable() = false;
	const float Before = Refresh->GetTimeSinceRefresh();
	Refresh->Tick(10.0f);
	EXPECT_EQ(Refresh->GetTimeSinceRefresh(), Before) << "auto refresh off";
}

TEST_F(FServerConfigTest, AConnectionFetchesOnceCachesAndAppliesTheDocument)
{
	USocialTestDirtyRecorder* Recorder = NewObject<USocialTestDirtyRecorder>(Instance);
	Instance->SaveGame->OnSaveGameDirty.AddDynamic(Recorder, &USocialTestDirtyRecorder::OnDirty);
	const std::string Text = R"({"Version": 3, "Tweakables": {"test__server_config__int": 31}})";
	std::string Escaped;
	// The service delivers the document as a JSON string inside another object, so each quote in
	// it has to be escaped. There are no backslashes or line breaks in the text that would need
	// the same.
	for (const char Char : Text)
	{
		Escaped += Char == '"' ? std::string("\\\"") : std::string(1, Char);
	}
	Server.Enqueue({200, "{\"config\": \"" + Escaped + "\"}"});

	// The capsules read their stores on a connection too; only the document's fetch is counted here.
	Instance->Social()->OnConnected.RemoveAll(Instance->Social()->GetCapsuleManager());
	// The broadcast starts the fetch; the ForceRefresh right after it finds that one in flight and
	// must do nothing.
	Instance->Social()->OnConnected.Broadcast();
	Config()->ForceRefresh();
	ASSERT_TRUE(PumpUntil([&] { return !Config()->IsRefreshInFlight(); }));
	// Further frames give a second request, had one been sent, time to reach the server before the
	// count is read.
	TickHttpFrames(10);
	EXPECT_EQ(Server.GetRequestCount(), 1u) << "a second refresh while one is on its way sends nothing";
	EXPECT_EQ(Server.GetRequests()[0].Path(), "/gs-quillark/config/v1/ns/main/config/global:data");
	EXPECT_EQ(GTestInt.Get(), 31);
	EXPECT_EQ(Cached(), FString(Text.c_str()));
	// Caching the document marks the save game dirty exactly once, and with low priority.
	EXPECT_EQ(Recorder->Priorities, TArray<ESavePriority>({ESavePriority::Low}));

	// A failed fetch keeps everything and frees the next refresh.
	Server.Enqueue({503, "busy"});
	Config()->ForceRefresh();
	ASSERT_TRUE(PumpUntil([&] { return !Config()->IsRefreshInFlight(); }));
	EXPECT_EQ(GTestInt.Get(), 31);
	EXPECT_EQ(Cached(), FString(Text.c_str()));
	// One request for the document and one for the failed attempt: the error is not retried on its
	// own.
	EXPECT_EQ(Server.GetRequestCount(), 2u);
}

TEST_F(FServerConfigTest, ACancelledFetchFreesTheNextRefresh)
{
	Server.SetDefault({200, "{}", {}, true});
	Config()->ForceRefresh();
	// Lets the task queue run once before the cancellation, with the refresh already marked as in
	// flight.
	Instance->Social()->Tick(0.0f);
	ASSERT_TRUE(Config()->IsRefreshInFlight());
	Instance->Social()->CancelAllTasks();
	// No answer has been applied, yet the mark must clear; if it stayed set, each later refresh
	// would be turned away. It is awaited and not checked at once, since the cancellation may take
	// further ticks to come through.
	ASSERT_TRUE(PumpUntil([&] { return !Config()->IsRefreshInFlight(); }));
}
