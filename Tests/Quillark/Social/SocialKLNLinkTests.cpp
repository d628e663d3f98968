// The console-network account link of the desktop back-end against a local services server:
// the save game's record, the analytics it sends and the registration address it accepts.
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainSaveGame.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelAuthInterface.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelSettings.h"
#include "SocialOnlineTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// The two registered accounts differ in ids, name and is_child, so a link that was wrongly
	// replaced would show the child's values.
	const char* const Registered = R"({"name":"reg/77","id":"r77","origin":{"Platform":"KLN","Id":"kln-5","Attributes":{"is_child":false,"legal_country":276,"locale":7}},"displayName":"Kay"})";
	const char* const RegisteredChild = R"({"name":"reg/78","id":"r78","origin":{"Platform":"KLN","Id":"kln-6","Attributes":{"is_child":true,"legal_country":276,"locale":7}},"displayName":"Kid"})";
	// Code 5 in the body is what unlinks; a 404 with another code does not.
	const char* const NotRegistered = R"({"code":5,"message":"no registered account"})";

	// Each test begins signed in and unlinked, with a recording analytics provider and a recorder
	// on the save game's dirty event. A reply is always queued before the request it answers.
	class FSocialKLNLinkTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			if (GEngineIni.IsEmpty())
			{
				GEngineIni = TEXT("SocialTestsEngine.ini");
			}
			GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
			Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
			Instance->AddToRoot();
			Instance->Init();
			Manager = NewObject<USocialTestConnectManager>(Instance);
			Manager->AddToRoot();
			Manager->Initialize();
			// The id expected later as qmx_id in the link event.
			Manager->SetAccountId(TEXT("qmx-1"));
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			// The default provider is global, so TearDown has to take it out again or it would
			// stay set for the next test.
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			Analytics->StartSession(TArray<FAnalyticsEventAttribute>());
			// AddDynamic binds to a UFUNCTION of a UObject, so a recorder object is needed here
			// where a lambda would not do.
			Dirty = NewObject<USocialTestDirtyRecorder>(Instance);
			SaveGame()->OnSaveGameDirty.AddDynamic(Dirty, &USocialTestDirtyRecorder::OnDirty);
			// The account requests need a session.
			Server.Enqueue({200, R"({"token":"session-1","account":{"id":"qmx-1"}})"});
			bool bSignedIn = false;
			FAuth_AuthorizeOptions Options;
			Options.Code = TEXT("code");
			Options.Platform = TEXT("STEAM");
			INimbrelModuleInterface::Get().GetAuthInterface()->Authorize(Options, [&bSignedIn](bool bSuccess, const FAuth_OnAuthorizeCompleteCallbackInfo*, const FNimbrelError&) { bSignedIn = bSuccess; });
			// If the sign-in fails, this assertion keeps the test body from running, while
			// TearDown still does.
			ASSERT_TRUE(TickHttpUntil([&] { return bSignedIn; }));
		}

		virtual void TearDown() override
		{
			TickHttpFrames(5);
			FAnalytics::Get().SetDefaultConfiguredProvider(nullptr);
			Manager->RemoveFromRoot();
			Instance->RemoveFromRoot();
		}

		UCorvainSaveGame* SaveGame() const { return UCorvainSaveGame::Get(Instance); }

		// Reads the registered account with the server answering Status and Body.
		bool Read(int Status, const char* Body)
		{
			Server.Enqueue({Status, Body});
			// An optional tells "no answer yet" from an answer of false, which several tests
			// expect.
			TOptional<bool> Result;
			Manager->UpdateRegisteredKLNAccount(FSocialKLNAccountComplete::CreateLambda([&Result](bool bSuccess) { Result = bSuccess; }));
			EXPECT_TRUE(TickHttpUntil([&] { return Result.IsSet(); }));
			// Without any answer this gives false, in addition to the failed expectation above.
			return Result.Get(false);
		}

		TArray<FString> EventNames() const
		{
			TArray<FString> Names;
			for (const FAnalyticsProviderRecording::FRecordedEvent& Event : Analytics->Events)
			{
				Names.Add(Event.EventName);
			}
			return Names;
		}

		FLoopbackHttpServer Server;
		USocialTestGameInstance* Instance = nullptr;
		USocialTestConnectManager* Manager = nullptr;
		USocialTestDirtyRecorder* Dirty = nullptr;
		TSharedPtr<FAnalyticsProviderRecording> Analytics;
	};
}

TEST_F(FSocialKLNLinkTest, TheFirstRegisteredAccountLinksOnceAndTheServicesNotRegisteredUnlinks)
{
	ASSERT_TRUE(Read(200, Registered));
	// A reference, so the checks further down see what each later read did to the same record.
	const FKLNLinkData& Data = SaveGame()->KLNLinkData;
	EXPECT_EQ(Data.LinkState, EKLNLinkState::Linked);
	// The linked account id is the reply's "name", while AccountId is the id inside "origin".
	EXPECT_EQ(Data.LinkedAccountId, TEXT("reg/77"));
	EXPECT_EQ(Data.AccountId, TEXT("kln-5"));
	EXPECT_EQ(Data.DisplayName, TEXT("Kay"));
	EXPECT_EQ(Dirty->Priorities, TArray<ESavePriority>({ESavePriority::High}));
	EXPECT_EQ(EventNames(), TArray<FString>({TEXT("KLNLink"), TEXT("UserProfile")}));
	EXPECT_EQ(Analytics->Events[0].GetAttribute(TEXT("action")), TEXT("link"));
	EXPECT_EQ(Analytics->Events[0].GetAttribute(TEXT("qmx_id")), TEXT("qmx-1"));
	// The region is the reply's legal_country, sent as text.
	EXPECT_EQ(Analytics->Events[1].GetAttribute(TEXT("region")), TEXT("276"));
	EXPECT_EQ(Analytics->UserIDs, TArray<FString>({TEXT("kln-5")}));

	// The read itself succeeds; its account is ignored because a link is already stored.
	ASSERT_TRUE(Read(200, RegisteredChild));
	EXPECT_EQ(Data.AccountId, TEXT("kln-5")) << "a stored link is not replaced";
	EXPECT_EQ(Analytics->Events.Num(), 2);

	// Same HTTP status as the reply that unlinks but another code in the body, so the status alone
	// must not decide.
	EXPECT_FALSE(Read(404, R"({"code":9,"message":"other"})"));
	EXPECT_EQ(Data.LinkState, EKLNLinkState::Linked) << "another error keeps the link";

	EXPECT_FALSE(Read(404, NotRegistered));
	// Comparing with a default record shows that the ids and the name are gone too, not just the
	// link state.
	EXPECT_EQ(Data, FKLNLinkData());
	EXPECT_EQ(Dirty->Priorities.Num(), 2);
	ASSERT_EQ(Analytics->Events.Num(), 3);
	EXPECT_EQ(Analytics->Events[2].GetAttribute(TEXT("action")), TEXT("unlink"));
	// The event carries the old account id although the record is empty by now, so the id has to
	// be read before the reset.
	EXPECT_EQ(Analytics->Events[2].GetAttribute(TEXT("vx_account_id")), TEXT("kln-5"));
	EXPECT_EQ(Analytics->UserIDs.Last(), FString());

	EXPECT_FALSE(Read(404, NotRegistered));
	EXPECT_EQ(Analytics->Events.Num(), 3) << "not registered while unlinked changes nothing";
}

TEST_F(FSocialKLNLinkTest, AChildsAccountPausesAnalyticsBeforeAnythingIsSent)
{
	ASSERT_TRUE(Read(200, RegisteredChild));
	EXPECT_TRUE(SaveGame()->KLNLinkData.bIsChild);
	EXPECT_TRUE(Analytics->IsPaused());
	EXPECT_EQ(Analytics->Events.Num(), 0) << "neither the link nor the child's profile is recorded";

	// Unlinking ends the pause the child's account brought.
	EXPECT_FALSE(Read(404, NotRegistered));
	EXPECT_FALSE(Analytics->IsPaused());
}

TEST_F(FSocialKLNLinkTest, DeregisteringUnlinksAsTheServicesWouldAndNeedsALink)
{
	TOptional<bool> Result;
	// Result is cleared first, so the wait cannot be satisfied by the answer to an earlier call.
	const auto Deregister = [&] {
		Result.Reset();
		Manager->DeRegisterKLNAccount(FSocialKLNDeregisterComplete::CreateLambda([&Result](bool bSuccess) { Result = bSuccess; }));
		EXPECT_TRUE(TickHttpUntil([&] { return Result.IsSet(); }));
	};
	const size_t Before = Server.GetRequestCount();
	Deregister();
	// The default passed to Get is the opposite of what is expected, so a missing answer cannot
	// pass as a refusal. The success check below uses Get(false) for the same reason.
	EXPECT_FALSE(Result.Get(true));
	EXPECT_EQ(Server.GetRequestCount(), Before) << "nothing is sent without a link";

	ASSERT_TRUE(Read(200, Registered));
	// A server error must leave the link in place, so that the next attempt still has an account
	// to name.
	Server.Enqueue({500, "busy"});
	Deregister();
	EXPECT_FALSE(Result.Get(true));
	EXPECT_EQ(SaveGame()->KLNLinkData.LinkState, EKLNLinkState::Linked);

	Server.Enqueue({200, "{}"});
	Deregister();
	EXPECT_TRUE(Result.Get(false));
	EXPECT_EQ(SaveGame()->KLNLinkData, FKLNLinkData());
	// The request names the account by its linked account id, not by the network's own id.
	EXPECT_NE(Server.GetRequests().back().Body.find("reg/77"), std::string::npos);
	// One mark comes from the link and one from the reset; the two failed attempts added none.
	EXPECT_EQ(Dirty->Priorities.Num(), 2) << "the reset is saved";
	EXPECT_EQ(Analytics->Events.Last().GetAttribute(TEXT("action")), TEXT("unlink"));
	EXPECT_EQ(Analytics->UserIDs.Last(), FString());
}

TEST_F(FSocialKLNLinkTest, OnlyAnHttpsAddressOfTheServicesHostIsHandedOut)
{
	struct FCase
	{
		const char* Url;
		bool bAccepted;
	};
	// The scheme may be in capitals and a port may follow the host. In the fifth row the text
	// before the @ is user information and the real host comes after it; in the sixth the
	// services' host is just the beginning of a longer name.
	const FCase Cases[] = {
		{"https://127.0.0.1/register?c=1", true},
		{"HTTPS://127.0.0.1:8443/register", true},
		{"http://127.0.0.1/register", false},
		{"https://elsewhere.example/register", false},
		{"https://127.0.0.1@elsewhere.example/register", false},
		{"https://127.0.0.1.elsewhere.example/", false},
		{"javascript:alert(1)", false},
	};
	for (const FCase& Case : Cases)
	{
		Server.Enqueue({200, std::string("{\"url\":\"") + Case.Url + "\"}"});
		TOptional<TPair<bool, FString>> Result;
		Manager->RequestKLNRegisterUrl(FSocialKLNRegisterUrlComplete::CreateLambda([&Result](bool bSuccess, FString Url) { Result = TPair<bool, FString>(bSuccess, Url); }));
		ASSERT_TRUE(TickHttpUntil([&] { return Result.IsSet(); }));
		EXPECT_EQ(Result->Key, Case.bAccepted) << Case.Url;
		// A refused address comes back as an empty string, so the caller never receives the
		// rejected text.
		EXPECT_EQ(Result->Value, Case.bAccepted ? FString(Case.Url) : FString()) << Case.Url;
	}
}

TEST_F(FSocialKLNLinkTest, TheLinkSwitchKeepsItsValueWhenTheReadFails)
{
	TOptional<TPair<bool, bool>> Result;
	const auto Update = [&] {
		Result.Reset();
		Manager->UpdateKLNLinkConfig(FSocialKLNLinkConfigComplete::CreateLambda([&Result](bool bSuccess, bool bEnabled) { Result = TPair<bool, bool>(bSuccess, bEnabled); }));
		EXPECT_TRUE(TickHttpUntil([&] { return Result.IsSet(); }));
	};
	Server.Enqueue({200, R"({"registration":{"enabled":true}})"});
	Update();
	EXPECT_EQ(*Result, (TPair<bool, bool>(true, true)));
	Server.Enqueue({503, "down"});
	Update();
	// False for the read, true for the switch: an outage must not turn the link off.
	EXPECT_EQ(*Result, (TPair<bool, bool>(false, true)));
	EXPECT_TRUE(Manager->IsKLNLinkEnabled());
}
