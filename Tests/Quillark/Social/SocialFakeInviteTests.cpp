// The developer's fake invitation in a world whose platform has sessions: each one is a record
// of its own on the session manager, numbered over the process's life.
#include "CorvainGameState.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/PlayerController.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemModule.h"
#include "SocialPlatformTest.h"
#include "World/GameWorldTest.h"

#include <string>

namespace
{
	const FName PlatformName(TEXT("SocialFakeInviteHost"));

	class FSocialFakeInviteTest : public FGameWorldTest
	{
	protected:
		virtual UClass* GameInstanceClass() const override { return USocialTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ASocialTestGameMode::StaticClass(); }

		// The platform is the default one, and the social manager's, before the game instance
		// starts its session manager.
		virtual void SetUp() override
		{
			SavedNames = {USocialConfig::OnlineSubSystemName, USocialConfig::OnlineSubSystemForSessionName};
			Platform = MakeUnique<FOnlineTestPlatform>(PlatformName);
			USocialConfig::OnlineSubSystemName = PlatformName;
			USocialConfig::OnlineSubSystemForSessionName = PlatformName;
			SavedDefault = FOnlineSubsystemModule::Get().GetDefaultSubsystemName();
			IOnlineSubsystem::ChangeDefaultSubsystem(PlatformName);
			FGameWorldTest::SetUp();
			Host->EnableCheats();
		}

		virtual void TearDown() override
		{
			FGameWorldTest::TearDown();
			IOnlineSubsystem::ChangeDefaultSubsystem(SavedDefault);
			Platform.Reset();
			USocialConfig::OnlineSubSystemName = SavedNames[0];
			USocialConfig::OnlineSubSystemForSessionName = SavedNames[1];
		}

		USocialSessionManager* Sessions() const { return static_cast<USocialTestGameInstance*>(GameInstance)->Social()->SessionManager; }
		UCorvainCheatManager* Cheats() const { return Cast<UCorvainCheatManager>(Host->CheatManager); }

		// Each stored invitation as "<host id> <host name> <app> <ping>".
		TArray<FString> Received() const
		{
			TArray<FString> Lines;
			for (const FSocialSessionInviteRcd& Record : Sessions()->GetReceivedInvites())
			{
				const FOnlineSession& Session = Record.SearchResult.Session;
				Lines.Add(FString::Printf(TEXT("%s %s %s %d"), Session.OwningUserId.IsValid() ? *Session.OwningUserId->ToString() : TEXT("-"),
					*Session.OwningUserName, *Record.AppId, Record.SearchResult.PingInMs));
			}
			return Lines;
		}

		TUniquePtr<FOnlineTestPlatform> Platform;
		TArray<FName> SavedNames;
		FName SavedDefault;
	};
}

TEST_F(FSocialFakeInviteTest, TwoFakeInvitationsAreTwoRecordsNumberedFromOne)
{
	ASSERT_NE(Cheats(), nullptr);
	ASSERT_NE(Sessions(), nullptr);
	ASSERT_TRUE(Sessions()->GetSessionInterface().IsValid());
	static_cast<USocialTestGameInstance*>(GameInstance)->Social()->bMultiplayerUnlocked = true;
	Cheats()->FakeClientInvite(FString());
	Cheats()->FakeClientInvite(TEXT("Tester"));
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*FString::Join(Received(), TEXT(" | ")))), "FAKE_1 FAKE_1 Epic 9999 | FAKE_2 Tester Epic 9999");
}
