// The console-account sign-in page against a local services server: the QR code of the link
// address (read back by a barcode reader), the 30 s and 5 s request rhythm with one request of
// each kind out, and linking and unlinking through the social manager.
#include "CorvainSaveGame.h"
#include "Engine/Texture2D.h"
#include "HAL/PlatformProcess.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "INimbrelModuleInterface.h"
#include "KLNSignInTestTypes.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelSettings.h"
#include "SocialOnlineTestTypes.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>

namespace
{
	// The first body goes out with status 200 and the second with 404; the page takes them as
	// linked and unlinked.
	const char* const Registered = R"({"name":"reg/90","id":"r90","origin":{"Platform":"KLN","Id":"kln-9","Attributes":{"is_child":false,"legal_country":276,"locale":7}},"displayName":"Kay"})";
	const char* const NotRegistered = R"({"code":5,"message":"no registered account"})";

	// The size test has to come first: the subtraction is unsigned, so a Text shorter than Tail
	// would wrap round and make compare throw.
	bool EndsWith(const std::string& Text, const std::string& Tail) { return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0; }

	class FKLNSignInTest : public FGameWorldTest
	{
	protected:
		virtual UClass* GameInstanceClass() const override { return USocialTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ASocialTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			// The server's address is stored under this config name, so an empty one is given a
			// name before the write.
			if (GEngineIni.IsEmpty())
			{
				GEngineIni = TEXT("SocialTestsEngine.ini");
			}
			GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
			Server.SetResponder([this](const FRecordedHttpRequest& Request) { return Answer(Request); });
			FPlatformProcess::ResetLaunchedURLs();
			FGameWorldTest::SetUp();
			Manager = NewObject<USocialTestConnectManager>(GameInstance);
			Manager->AddToRoot();
			Manager->Initialize();
			Manager->SetAccountId(TEXT("qmx-1"));
			Manager->SetConnected(true);
			static_cast<USocialTestGameInstance*>(GameInstance)->SetSocialManager(Manager);
			bool bSignedIn = false;
			FAuth_AuthorizeOptions Options;
			Options.Code = TEXT("code");
			Options.Platform = TEXT("STEAM");
			INimbrelModuleInterface::Get().GetAuthInterface()->Authorize(Options, [&bSignedIn](bool bSuccess, const FAuth_OnAuthorizeCompleteCallbackInfo*, const FNimbrelError&) { bSignedIn = bSuccess; });
			// The sign-in is answered by the last return of Answer, whose account id is the qmx-1
			// set on the manager above. Tests start only once it has succeeded.
			ASSERT_TRUE(TickHttpUntil([&] { return bSignedIn; }));
		}

		virtual void TearDown() override
		{
			if (Page != nullptr)
			{
				Page->RemoveFromRoot();
			}
			// Requests still out get a few frames to end while the manager and the server exist.
			TickHttpFrames(5);
			Manager->RemoveFromRoot();
			FGameWorldTest::TearDown();
			FPlatformProcess::ResetLaunchedURLs();
		}

		// The services' answers by endpoint; the rest is the sign-in.
		FCannedHttpResponse Answer(const FRecordedHttpRequest& Request)
		{
			// The same lock as in SetAddress and SetRegistered, so an answer reads a whole address
			// and a settled link state whichever thread asks for it.
			std::lock_guard<std::mutex> Lock(Mutex);
			const std::string Path = Request.Path();
			if (EndsWith(Path, ":newRegistrationURL"))
			{
				return {200, "{\"url\":\"" + AddressAnswer + "\"}"};
			}
			if (EndsWith(Path, ":registeredAccount"))
			{
				return {bRegistered ? 200 : 404, bRegistered ? Registered : NotRegistered};
			}
			if (EndsWith(Path, ":deregister"))
			{
				return {200, "{}"};
			}
			return {200, R"({"token":"session-1","account":{"id":"qmx-1"}})"};
		}

		void SetAddress(const std::string& Url)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			AddressAnswer = Url;
		}
		void SetRegistered(bool bIs)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			bRegistered = bIs;
		}

		// Counts by the end of the path over everything the server has recorded since the fixture
		// began, so the expected numbers in the tests are running totals.
		int32 Requests(const char* Endpoint) const
		{
			int32 Count = 0;
			for (const FRecordedHttpRequest& Request : Server.GetRequests())
			{
				Count += EndsWith(Request.Path(), Endpoint) ? 1 : 0;
			}
			return Count;
		}

		UKLNTestSignInWidget* Open()
		{
			Page = CreateWidget<UKLNTestSignInWidget>(Host);
			Page->AddToRoot();
			// Called by hand in place of showing the page. It sends the first address request, so
			// an address meant for that request has to be set before Open.
			Page->NativeConstruct();
			return Page;
		}

		// Ticks the page until no request of any kind is out.
		bool Settle()
		{
			// The wait ticks HTTP to bring the answers in; the tests move the page's 5 s and 30 s
			// clocks themselves through ZRNTick.
			return TickHttpUntil([this] { return !Page->IsQRRequestPending() && !Page->IsAccountPollPending() && !Page->IsDeregisterPending() && !Page->IsRegisterUrlPending(); });
		}

		UCorvainSaveGame* Save() const { return UCorvainSaveGame::Get(GameInstance); }

		FLoopbackHttpServer Server;
		std::mutex Mutex;
		std::string AddressAnswer = "https://127.0.0.1/kln/link?code=QX-7";
		bool bRegistered = false;
		USocialTestConnectManager* Manager = nullptr;
		UKLNTestSignInWidget* Page = nullptr;
	};

	// The texture's grey levels as a binary PGM, each module Scale pixels a side.
	std::string WritePgm(UTexture2D& Texture, int32 Scale)
	{
		const int32 Side = Texture.GetSizeX();
		const uint8* Pixels = static_cast<const uint8*>(Texture.GetPlatformData()->Mips[0].BulkData.LockReadOnly());
		// The process id keeps test processes that run side by side from writing over each other's
		// picture.
		const std::string Path = ::testing::TempDir() + "kln_qr_" + std::to_string(::getpid()) + ".pgm";
		std::ofstream File(Path, std::ios::binary);
		File << "P5\n" << Side * Scale << " " << Side * Scale << "\n255\n";
		for (int32 Y = 0; Y < Side * Scale; ++Y)
		{
			for (int32 X = 0; X < Side * Scale; ++X)
			{
				// Four bytes make a texel, and the first stands for its grey level. The integer
				// divisions repeat each module: at a Scale of 4, X 0 to 3 read texel 0 and X 4
				// reads texel 1.
				File.put(static_cast<char>(Pixels[((Y / Scale) * Side + X / Scale) * 4]));
			}
		}
		return Path;
	}

	// Relies on the zbarimg tool. If it is not installed or finds no code, the result is an empty
	// text, as its error output is thrown away, and the caller's comparison fails.
	std::string DecodeQr(const std::string& Path)
	{
		std::string Out;
		FILE* Pipe = ::popen(("zbarimg --raw -q '" + Path + "' 2>/dev/null").c_str(), "r");
		if (Pipe == nullptr)
		{
			return Out;
		}
		char Buffer[512];
		while (std::fgets(Buffer, sizeof(Buffer), Pipe) != nullptr)
		{
			Out += Buffer;
		}
		::pclose(Pipe);
		// The line end comes from the tool and is not part of the code's content.
		while (!Out.empty() && (Out.back() == '\n' || Out.back() == '\r'))
		{
			Out.pop_back();
		}
		return Out;
	}
}

TEST_F(FKLNSignInTest, TheQRCodeOfTheLinkAddressReadsBackToIt)
{
	Open();
	ASSERT_TRUE(Settle());
	UTexture2D* Texture = Page->GetQRTexture();
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetSizeX(), Texture->GetSizeY());
	EXPECT_GE(Texture->GetSizeX(), 29);
	EXPECT_EQ(Texture->GetPixelFormat(), PF_R8G8B8A8);
	EXPECT_EQ(Texture->GetResourceUpdateCount(), 1);
	EXPECT_EQ(Page->QRImageEvents, 1);
	const std::string Path = WritePgm(*Texture, 4);
	EXPECT_EQ(DecodeQr(Path), "https://127.0.0.1/kln/link?code=QX-7");
	std::remove(Path.c_str());
	EXPECT_TRUE(FPlatformProcess::GetLaunchedURLs().IsEmpty()) << "the code is drawn, not opened";
}

TEST_F(FKLNSignInTest, AFileAddressBuildsNoCodeAndLaunchesNothing)
{
	SetAddress("file:///etc/passwd");
	Open();
	ASSERT_TRUE(Settle());
	EXPECT_EQ(Page->GetQRTexture(), nullptr);
	EXPECT_EQ(Page->QRImageEvents, 0);
	Page->StartKLNLink();
	ASSERT_TRUE(Settle());
	// One request came from Open and one from the press: the refused address was not kept, so the
	// press had nothing to open and had to ask again.
	EXPECT_EQ(Requests(":newRegistrationURL"), 2) << "the press asked for the address";
	EXPECT_TRUE(FPlatformProcess::GetLaunchedURLs().IsEmpty());
	EXPECT_TRUE(Page->GetRegisterUrl().IsEmpty());
}

TEST_F(FKLNSignInTest, AddressesEvery30SecondsAndPollsEvery5AfterEachAnswerOneOfEachOut)
{
	Open();
	EXPECT_TRUE(Page->IsQRRequestPending());
	// The first tick polls the link at once but sends no second address request.
	Page->ZRNTick(0.1f);
	Page->ZRNTick(0.1f);
	// The request sent by Open is still out, so this direct call adds none and the total below
	// stays at 1.
	Page->UpdateQRCode();
	EXPECT_TRUE(Page->IsAccountPollPending());
	ASSERT_TRUE(Settle());
	EXPECT_EQ(Requests(":newRegistrationURL"), 1);
	EXPECT_EQ(Requests(":registeredAccount"), 1);

	struct FStep
	{
		float Seconds;
		int32 Addresses;
		int32 Polls;
	};
	// From each answer: a poll 5 s later, an address 30 s later (24.95 s of ticks before the last).
	const FStep Steps[] = {{4.9f, 1, 1}, {0.2f, 1, 2}, {5.1f, 1, 3}, {4.9f, 1, 3}, {4.9f, 1, 4}, {4.95f, 1, 4}, {5.1f, 2, 5}};
	for (const FStep& Step : Steps)
	{
		Page->ZRNTick(Step.Seconds);
		ASSERT_TRUE(Settle());
		EXPECT_EQ(Requests(":newRegistrationURL"), Step.Addresses) << Step.Seconds;
		EXPECT_EQ(Requests(":registeredAccount"), Step.Polls) << Step.Seconds;
	}
}

TEST_F(FKLNSignInTest, OnlyADifferentAddressRebuildsTheCode)
{
	Open();
	ASSERT_TRUE(Settle());
	UTexture2D* const First = Page->GetQRTexture();
	ASSERT_NE(First, nullptr);
	struct FCase
	{
		const char* Url;
		bool bRebuilt;
	};
	// The rows build on each other. The first differs from the kept address in letter case alone,
	// which counts as the same. The second is new and is kept. The third has a name before the
	// host and is refused, so the second one's code and address stay.
	const FCase Cases[] = {
		{"HTTPS://127.0.0.1/KLN/LINK?CODE=qx-7", false},
		{"https://127.0.0.1/kln/link?code=QX-8", true},
		{"https://127.0.0.1@elsewhere.example/kln", false},
	};
	for (const FCase& Case : Cases)
	{
		UTexture2D* const Before = Page->GetQRTexture();
		const int32 Events = Page->QRImageEvents;
		SetAddress(Case.Url);
		// A single tick of the full 30 s makes the next address request due.
		Page->ZRNTick(30.f);
		ASSERT_TRUE(Settle());
		EXPECT_EQ(Page->GetQRTexture() != Before, Case.bRebuilt) << Case.Url;
		EXPECT_EQ(Page->QRImageEvents, Events + (Case.bRebuilt ? 1 : 0)) << Case.Url;
	}
	EXPECT_EQ(Page->GetRegisterUrl(), TEXT("https://127.0.0.1/kln/link?code=QX-8"));
}

TEST_F(FKLNSignInTest, LinkingOpensTheAddressAndThePollFollowsTheSavedLink)
{
	Open();
	ASSERT_TRUE(Settle());
	EXPECT_EQ(Page->GetLinkState(), EKLNLinkState::UnLinked);
	// Unlinking while unlinked does nothing.
	Page->StartKLNUnlink();
	EXPECT_FALSE(Page->IsDeregisterPending());
	Page->StartKLNLink();
	ASSERT_EQ(FPlatformProcess::GetLaunchedURLs().Num(), 1) << "the address known from the code opens at once";
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs()[0], TEXT("https://127.0.0.1/kln/link?code=QX-7"));

	SetRegistered(true);
	// Opening the address changes no link state. The poll sent by this tick gets the 200 answer,
	// and the save and the page turn to linked from that.
	Page->ZRNTick(5.f);
	ASSERT_TRUE(Settle());
	EXPECT_EQ(Save()->KLNLinkData.LinkState, EKLNLinkState::Linked);
	EXPECT_EQ(Page->GetLinkState(), EKLNLinkState::Linked);
	EXPECT_EQ(Page->ButtonStateEvents, 1);

	// Linking while linked does nothing.
	Page->StartKLNLink();
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs().Num(), 1);
	// Changed before the unlink, so that a poll answered meanwhile could not report the account as
	// linked again.
	SetRegistered(false);
	Page->StartKLNUnlink();
	EXPECT_TRUE(Page->IsDeregisterPending());
	Page->StartKLNUnlink();
	ASSERT_TRUE(Settle());
	EXPECT_EQ(Requests(":deregister"), 1) << "a second press while one is out sends nothing";
	EXPECT_EQ(Page->GetLinkState(), EKLNLinkState::UnLinked);
	EXPECT_EQ(Page->ButtonStateEvents, 2);
}

TEST_F(FKLNSignInTest, WithoutAConnectionTheLinkWaitsForItOnce)
{
	// An unusable first address leaves the page with none, so the later press cannot open one at
	// once and has to ask for it.
	SetAddress("not an address");
	Open();
	ASSERT_TRUE(Settle());
	SetAddress("https://127.0.0.1/kln/link?code=QX-9");
	Manager->SetConnected(false);
	Page->StartKLNLink();
	EXPECT_FALSE(Page->IsRegisterUrlPending()) << "nothing is asked before the connection";
	// The manager's connected flag is still false here; the event alone resumes the waiting link.
	Manager->OnConnected.Broadcast();
	EXPECT_TRUE(Page->IsRegisterUrlPending());
	ASSERT_TRUE(Settle());
	ASSERT_EQ(FPlatformProcess::GetLaunchedURLs().Num(), 1);
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs()[0], TEXT("https://127.0.0.1/kln/link?code=QX-9"));
	// The address is known by now, so a handler still bound would open it within this call; that
	// is why no wait is needed before the check.
	Manager->OnConnected.Broadcast();
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs().Num(), 1) << "the handler ran once for the one attempt";
}

TEST_F(FKLNSignInTest, AnswersAfterThePageIsGoneAreDropped)
{
	Open();
	// Sends a poll beside the address request from Open, so that two answers are still to come
	// when the page is destroyed.
	Page->ZRNTick(0.1f);
	Page->RemoveFromRoot();
	Page->MarkAsGarbage();
	// Cleared so that TearDown does not touch the collected page.
	Page = nullptr;
	CollectGarbage();
	// Settle reads the page, so a fixed number of frames gives the answers time to arrive instead.
	TickHttpFrames(60);
	// Both requests did reach the server, so the test covers answers that came back to a page
	// already gone.
	EXPECT_EQ(Requests(":newRegistrationURL"), 1);
	EXPECT_EQ(Requests(":registeredAccount"), 1);
}
