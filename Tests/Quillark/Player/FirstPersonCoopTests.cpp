// First person in co-op: a client's blend runs on the client's machine only; the host's copy of
// the client's character stays in third person and in view.
#include "Components/SkeletalMeshComponent.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "GameFramework/GameMode.h"
#include "Net/NetPairTest.h"
#include "PlayerTestTypes.h"

namespace
{
	// The mode hides the meshes that carry this tag from their owner.
	const FName CoopNoSeeTag(TEXT("FirstPersonOwnerNoSee"));

	class FFirstPersonCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("FirstPersonCoop");
			InOptions.GameModeClass = APlayerTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UPlayerTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UPlayerTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			// The configuration is loaded before the base class sets up the pair of worlds.
			LoadPlayerTestConfig();
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			// Starting a match twice is avoided, as the game mode may have begun it already.
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			// Both copies of the character must exist, and the client must control its own, before
			// a test can use them; the lambda therefore checks for null first.
			ASSERT_TRUE(StepUntil([&] { return OnServer() != nullptr && OnClient() != nullptr && OnClient()->IsLocallyControlled(); }));
			Step(3);
		}

		APlayerTestCharacter* OnServer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerTestCharacter>() : nullptr; }
		APlayerTestCharacter* OnClient() const { return ClientPC() != nullptr ? ClientPC()->GetPawn<APlayerTestCharacter>() : nullptr; }

		// As the arena's referee gives it, on each machine: the mode at the head, the mesh tagged.
		static UPlayerFirstPersonModeComponent* GiveMode(APlayerTestCharacter* Character)
		{
			Character->GetMesh()->ComponentTags.AddUnique(CoopNoSeeTag);
			UPlayerFirstPersonModeComponent* Mode = NewObject<UPlayerFirstPersonModeComponent>(Character, TEXT("FirstPersonMode"));
			// The attachment is set up before registration, which is when the component is
			// actually attached.
			Mode->SetupAttachment(Character->GetRootComponent());
			Mode->RegisterComponent();
			return Mode;
		}
	};
}

TEST_F(FFirstPersonCoopTest, AClientsBlendRunsOnItsMachineOnlyAndTheHostStillSeesItsCharacter)
{
	UPlayerFirstPersonModeComponent* Own = GiveMode(OnClient());
	UPlayerFirstPersonModeComponent* HostCopy = GiveMode(OnServer());
	// Only the client's copy is activated. The host's copy has the same component and tag, so an
	// activation that spread over the network would show up in the checks below.
	Own->ActivateCounted();
	Step(40);
	EXPECT_TRUE(Own->IsFullyActive());
	EXPECT_TRUE(OnClient()->GetMesh()->bOwnerNoSee) << "hidden from its own player";
	EXPECT_FALSE(HostCopy->IsActive()) << "the host's copy never blends";
	EXPECT_FALSE(OnServer()->GetMesh()->bOwnerNoSee);
	EXPECT_TRUE(OnServer()->GetMesh()->IsVisible());
	EXPECT_FALSE(OnServer()->IsHidden());
}
