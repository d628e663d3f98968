// The objectives of a co-op pair belong to the host: what either player's system is given on the
// host lands in the host player's list, which the client reads and announces once.
#include "ControllerWorldTest.h"

#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/NetPairTest.h"
#include "ObjectiveCoopTestTypes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Both characters are spawned and possessed on the server; the client's copies come by
	// replication.
	class FObjectiveCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = APlayerStateControllerTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			HostCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			HostPC()->Possess(HostCharacter);
			ClientCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			ServerSidePC()->Possess(ClientCharacter);
			// The copies arrive some steps later, and the test reads them straight away, so setup
			// ends once the client has its pawn and the host's character has a player state there.
			ASSERT_TRUE(StepUntil([&] {
				const APlayerCharacter* HostCopy = ClientCopy<APlayerCharacter>(HostCharacter);
				return ClientPC()->GetPawn() != nullptr && HostCopy != nullptr && HostCopy->GetPlayerState() != nullptr;
			}));
		}

		static UObjectiveSystemComponent* SystemOf(const AActor* Character) { return Character->FindComponentByClass<UObjectiveSystemComponent>(); }

		APlayerCharacter* HostCharacter = nullptr;
		APlayerCharacter* ClientCharacter = nullptr;
	};
}

TEST_F(FObjectiveCoopTest, AnObjectiveGivenToTheClientPlayerIsTheHostsAndReachesTheClientOnce)
{
	UObjectiveSystemComponent* HostSystem = SystemOf(HostCharacter);
	ASSERT_NE(HostSystem, nullptr);
	UObjectiveCoopRecorder* Recorder = NewObject<UObjectiveCoopRecorder>(GetTransientPackage());
	// Dynamic delegates hold their listeners weakly, so the root set keeps the recorder from
	// garbage collection while the worlds step.
	Recorder->AddToRoot();
	UObjectiveSystemComponent* ClientSideHostSystem = SystemOf(ClientCopy<APlayerCharacter>(HostCharacter));
	ASSERT_NE(ClientSideHostSystem, nullptr);
	// Bound before the objective is given, so the first announcement is counted too.
	Recorder->Listen(ClientSideHostSystem);

	// Given through the client player's character on the server, yet the parent returned must be
	// the one in the host's list.
	UObjectiveComponent* Parent = SystemOf(ClientCharacter)->AddObjectiveComponent(UObjectiveComponent::StaticClass(), TEXT("Reach"));
	ASSERT_NE(Parent, nullptr);
	Parent->AddChildObjectiveComponent(UObjectiveComponent::StaticClass(), TEXT("Door"));
	EXPECT_TRUE(SystemOf(ClientCharacter)->ObjectiveComponents.IsEmpty()) << "the client player's own list stays empty";
	EXPECT_EQ(HostSystem->FindObjective(TEXT("Reach"), false), Parent);

	UObjectiveSystemComponent* ClientOwnSystem = SystemOf(ClientPC()->GetPawn());
	ASSERT_TRUE(StepUntil([&] { return ClientOwnSystem->FindObjective(TEXT("Door"), true) != nullptr; })) << "found from the client's own system";
	// The extra half second gives a repeated announcement time to arrive before the counts are
	// read.
	AdvanceTime(0.5f);
	EXPECT_EQ(Recorder->AddedCount, 1);
	EXPECT_EQ(Recorder->ChildAddedCount, 1);
	// The total takes in the child: Reach and Door make 2.
	EXPECT_EQ(ClientSideHostSystem->GetTotalObjectiveCount(), 2);
	Recorder->RemoveFromRoot();
}
