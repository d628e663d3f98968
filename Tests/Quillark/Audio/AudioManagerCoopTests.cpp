// Both peers' audio managers between a listen server with its host and a joined client: each
// follows both characters, and hears the partner's fall through the partner's own event.
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AudioTestTypes.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameMode.h"
#include "Kismet/GameplayStatics.h"
#include "Net/NetPairTest.h"

namespace
{
	// Both maps place an audio manager; there is no floor, so the characters fall.
	class FAudioManagerCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("AudioCoop");
			InOptions.MapText = TEXT("[Actor Audio]\nClass=/Script/Quillark.AudioManager\n");
			InOptions.GameModeClass = AAudioTestGameMode::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			ASSERT_TRUE(StepUntil([&] { return HostOnServer() != nullptr && ClientOnServer() != nullptr && HostOnClient() != nullptr && ClientOnClient() != nullptr; }));
		}

		static AAudioManager* ManagerOf(UWorld* World) { return Cast<AAudioManager>(UGameplayStatics::GetActorOfClass(World, AAudioManager::StaticClass())); }

		APlayerCharacter* HostOnServer() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
		APlayerCharacter* ClientOnServer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }
		APlayerCharacter* HostOnClient() const { return ClientCopy<APlayerCharacter>(HostOnServer()); }
		APlayerCharacter* ClientOnClient() const { return ClientPC() != nullptr ? ClientPC()->GetPawn<APlayerCharacter>() : nullptr; }
	};

	int32 Posts(const UAkComponent* Sounds, const TCHAR* Name)
	{
		int32 Count = 0;
		for (int32 Index = 0; Index < Sounds->GetCalls().Num(); ++Index)
		{
			Count += Sounds->GetCalls()[Index].Kind == EAkComponentCallKind::PostEvent && Sounds->GetCalls()[Index].Name == Name ? 1 : 0;
		}
		return Count;
	}
}

TEST_F(FAudioManagerCoopTest, EachPeerFollowsBothCharactersAndHearsThePartnersFallByItsRemoteName)
{
	AAudioManager* OnServer = ManagerOf(ServerWorld);
	AAudioManager* OnClient = ManagerOf(ClientWorld);
	ASSERT_NE(OnServer, nullptr);
	ASSERT_NE(OnClient, nullptr);
	EXPECT_EQ(OnServer->GetNumberOfPlayer(), 2);
	EXPECT_EQ(OnClient->GetNumberOfPlayer(), 2);
	EXPECT_NE(OnClient->FindPlayerInfo(HostOnClient()), nullptr);
	EXPECT_NE(OnClient->FindPlayerInfo(ClientOnClient()), nullptr);

	// The client's first frames move the partner's copy to where the server has it; once they
	// have passed, each machine's copy of each character gets the falling loop's events.
	Step(5);
	for (APlayerCharacter* Player : {HostOnServer(), ClientOnServer(), HostOnClient(), ClientOnClient()})
	{
		Player->MidAirLoopSfx = NewObject<UAkAudioEvent>(Player, TEXT("Play_Fall_Loop"));
		Player->MidAirLoopStop = NewObject<UAkAudioEvent>(Player, TEXT("Stop_Fall_Loop"));
		Player->FallingSpeedRTPC = TEXT("Fall_Speed");
	}
	ASSERT_TRUE(StepUntil([&] {
		const AAudioManager::FPlayerInfo* Partner = OnClient->FindPlayerInfo(HostOnClient());
		const AAudioManager::FPlayerInfo* Own = OnClient->FindPlayerInfo(ClientOnClient());
		return Partner != nullptr && Partner->bMidAirLoopPlaying && Own != nullptr && Own->bMidAirLoopPlaying;
	}, 600)) << "both characters fall on the client";
	EXPECT_EQ(Posts(HostOnClient()->Sounds, TEXT("Play_Fall_Loop_remote")), 1);
	EXPECT_EQ(Posts(HostOnClient()->Sounds, TEXT("Play_Fall_Loop")), 0);
	EXPECT_EQ(Posts(ClientOnClient()->Sounds, TEXT("Play_Fall_Loop")), 1) << "the client's own character";
	ASSERT_TRUE(StepUntil([&] { return OnServer->FindPlayerInfo(HostOnServer())->bMidAirLoopPlaying; }, 600));
	EXPECT_EQ(Posts(HostOnServer()->Sounds, TEXT("Play_Fall_Loop")), 1) << "the host's own character";
}
