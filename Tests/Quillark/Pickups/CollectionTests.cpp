// A pickup collected by the host's player in one world: focus, one press, the order of the
// collection's steps, the first-collection flag, the pickup's removal and the user policies.
#include "CorvainGameplayStatics.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Needs no setup beyond the base class: the tokens record their own steps, and the tests move
	// time forward by hand.
	class FCollectionTest : public FPickupWorldTest
	{
	protected:
		// Spawns a token beside the player and lets the manager tick once so it takes the focus.
		APickupTestToken* FocusedToken()
		{
			APickupTestToken* Token = SpawnToken();
			Step(3);
			return Token;
		}
	};

	// The full list for a class collected for the first time. A later pickup of that class lacks
	// the second and third entries, FirstCollection and OnFirstCollect.
	const TArray<FString> FirstCollectionSteps = {TEXT("OnCollected"), TEXT("FirstCollection"), TEXT("OnFirstCollect"), TEXT("OnCollect"),
		TEXT("OnItemCollected(manually)"), TEXT("CollectedVisuals")};
}

TEST_F(FCollectionTest, OnePressCollectsOnceInOrderAndRemembersTheFirstCollection)
{
	APickupTestToken* Token = FocusedToken();
	ASSERT_NE(Token, nullptr);
	EXPECT_EQ(HostManager()->GetFocusedInteractable(), Token->CollectorDetector) << "the pickup beside the player takes the focus";
	EXPECT_FALSE(UCorvainGameplayStatics::GetPersistentGameplayFlag(World, Token->CollectedTag));

	Press();
	EXPECT_TRUE(Token->IsCollected());
	EXPECT_EQ(Token->Steps, FirstCollectionSteps) << "the subclass effect first, then the first-collection hooks, then every listener";
	EXPECT_TRUE(UCorvainGameplayStatics::GetPersistentGameplayFlag(World, Token->CollectedTag));

	// The focus is given up on the manager's tick, not during the press, so one step has to pass
	// before the check.
	Step();
	EXPECT_EQ(HostManager()->GetFocusedInteractable(), nullptr) << "a collected pickup gives the focus up";
	Press();
	// The second press has no focused pickup to act on. This direct call goes round the focus, so
	// it is the token itself that must refuse to be collected twice.
	Token->Collect(HostCharacter(), true);
	EXPECT_EQ(Token->Steps.Num(), FirstCollectionSteps.Num()) << "neither a second press nor a second collect collects again";
}

TEST_F(FCollectionTest, ALaterPickupOfTheSameClassIsNotAFirstCollection)
{
	APickupTestToken* First = FocusedToken();
	ASSERT_NE(First, nullptr);
	Press();
	// Runs the first collection out before the next token is placed at the same spot, so the
	// second press meets only the new one.
	Step(30);
	APickupTestToken* Second = FocusedToken();
	ASSERT_NE(Second, nullptr);
	Press();
	EXPECT_TRUE(Second->IsCollected());
	// The persistent flag was set by the first token, and a different token reads it here. That
	// alone removes the two first-collection steps; the rest keep their order.
	EXPECT_EQ(Second->Steps, (TArray<FString>{TEXT("OnCollected"), TEXT("OnCollect"), TEXT("OnItemCollected(manually)"), TEXT("CollectedVisuals")}));
}

TEST_F(FCollectionTest, APressCompletesWithoutASaveGame)
{
	// Dropped before the token exists, so neither the focus nor the press finds a save to read the
	// interaction setting from.
	CastChecked<UPickupTestGameInstance>(GameInstance)->DropSaveGame();
	APickupTestToken* Token = FocusedToken();
	ASSERT_NE(Token, nullptr);
	Press();
	EXPECT_TRUE(Token->IsCollected()) << "the interaction setting's default applies";
	EXPECT_FALSE(HostManager()->IsInteractionInProgress());
	Step();
	// A first interaction that never ended would block this second press, so collecting another
	// token shows that the manager is free again.
	APickupTestToken* Next = FocusedToken();
	ASSERT_NE(Next, nullptr);
	Press();
	EXPECT_TRUE(Next->IsCollected()) << "and again after the first interaction finished";
}

TEST_F(FCollectionTest, ACollectedPickupGoesBackToThePoolOnTheFirstTickPastItsTimer)
{
	struct FCase
	{
		float Timer;
		int32 TicksStillThere;
	};
	// Ticks of 1/16 s, exact in binary: 0.2 s is passed on the fourth.
	for (const FCase Case : {FCase{0.2f, 3}, FCase{0.f, 0}, FCase{-1.f, 0}})
	{
		APickupTestToken* Token = SpawnToken();
		ASSERT_NE(Token, nullptr);
		Token->CollectionTimer = Case.Timer;
		Token->ProcessCollect(HostCharacter(), false);
		Step(Case.TicksStillThere, 1.f / 16.f);
		EXPECT_FALSE(Token->IsInPool()) << "timer " << Case.Timer;
		Step(1, 1.f / 16.f);
		EXPECT_TRUE(Token->IsInPool()) << "timer " << Case.Timer;
		EXPECT_TRUE(Token->IsHidden()) << "timer " << Case.Timer;
	}
}

TEST_F(FCollectionTest, TheUserPolicyDecidesWhoMayCollectAndWhatTheOtherPlayerReads)
{
	// The second character lives in the host's world and isn't the host's own, which is enough for
	// the policy to treat it as the other player.
	APlayerCharacter* Remote = World->SpawnActor<APlayerCharacter>(HostCharacter()->GetActorLocation() + FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Remote, nullptr);
	struct FCase
	{
		ECollectibleUserPolicy Policy;
		bool bReplicates;
		bool bHostMay;
		bool bRemoteMay;
	};
	const FCase Cases[] = {
		{ECollectibleUserPolicy::Everybody, true, true, true},
		{ECollectibleUserPolicy::Specific_Server, true, true, false},
		{ECollectibleUserPolicy::Specific_Client, true, false, true},
		// Meant for a client on a host where the pickup exists only here: nobody.
		{ECollectibleUserPolicy::Specific_Client, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		APickupTestToken* Token = SpawnToken();
		ASSERT_NE(Token, nullptr);
		Token->SetReplicates(Case.bReplicates);
		Token->SetUserPolicy(Case.Policy);
		const FString Label = FString::Printf(TEXT("policy %d, replicates %d"), static_cast<int32>(Case.Policy), Case.bReplicates ? 1 : 0);
		EXPECT_EQ(Token->CanBeCollected(HostCharacter()), Case.bHostMay) << *Label;
		EXPECT_EQ(Token->CanBeCollected(Remote), Case.bRemoteMay) << *Label;
		// The question is asked for the host alone, so prompt and mode follow the host's column
		// and say nothing about the remote one. The Execute_ form reaches the interface function
		// whether it is implemented in C++ or in a Blueprint.
		const FInteractionArgs Args = IInteractable::Execute_GetInteractArgs(Token->CollectorDetector, Host);
		EXPECT_EQ(Args.Prompt.ToString(), Case.bHostMay ? TEXT("PICK UP") : TEXT("ONLY FOR OTHER MAROVA")) << *Label;
		EXPECT_EQ(Args.Mode, Case.bHostMay ? EInteractionMode::None : EInteractionMode::Blocked) << *Label;
		Token->Destroy();
	}
}

TEST_F(FCollectionTest, TheNearestPickupTakesTheFocusAndOfEqualOnesTheFirstMet)
{
	// Offsets from the player in spawn (registration) order, and which pickup gets the focus.
	struct FCase
	{
		const TCHAR* Name;
		TArray<FVector> Offsets;
		int32 Focused;
	};
	// In the last case the token at 150 is met first but is farther away, and the two at 90 tie,
	// so index 1 wins over index 2 by having been spawned earlier.
	const FCase Cases[] = {
		{TEXT("the nearer first"), {FVector(60.f, 0.f, 0.f), FVector(150.f, 0.f, 0.f)}, 0},
		{TEXT("the nearer met last"), {FVector(150.f, 0.f, 0.f), FVector(120.f, 0.f, 0.f), FVector(60.f, 0.f, 0.f)}, 2},
		{TEXT("equal distances"), {FVector(150.f, 0.f, 0.f), FVector(0.f, 90.f, 0.f), FVector(0.f, -90.f, 0.f)}, 1},
	};
	for (const FCase& Case : Cases)
	{
		TArray<APickupTestToken*> Tokens;
		for (const FVector& Offset : Case.Offsets)
		{
			Tokens.Add(SpawnToken(Offset));
			ASSERT_NE(Tokens.Last(), nullptr) << Case.Name;
		}
		// Tick after tick (the manager's first tick comes within three steps): the list is
		// ranked again each time and must come out the same.
		Step(3);
		// One check wouldn't be enough: a ranking that swaps equal entries could look right on one
		// tick and move the focus on the next.
		for (int32 Tick = 0; Tick < 4; ++Tick)
		{
			Step();
			EXPECT_EQ(HostManager()->GetFocusedInteractable(), Tokens[Case.Focused]->CollectorDetector) << Case.Name << ", tick " << Tick;
		}
		// The tokens of a finished case would compete with those of the next, so they are
		// destroyed and the manager gets a step to drop them.
		for (APickupTestToken* Token : Tokens)
		{
			Token->Destroy();
		}
		Step();
	}
}
