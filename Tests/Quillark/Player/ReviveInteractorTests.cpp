// The revive interactor rides on its downed player's character and ends with it.
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

using FReviveInteractorTest = FPlayerWorldTest;

TEST_F(FReviveInteractorTest, TheInteractorGoesWhenItsCharacterEndsPlayForAnyReason)
{
	// Each reason gets a fresh character and interactor, because the pair does not outlive its
	// round.
	for (const EEndPlayReason::Type Reason : {EEndPlayReason::Destroyed, EEndPlayReason::LevelTransition, EEndPlayReason::EndPlayInEditor, EEndPlayReason::RemovedFromWorld,
			 EEndPlayReason::Quit})
	{
		SCOPED_TRACE(static_cast<int32>(Reason));
		APlayerTestCharacter* Downed = SpawnCharacter(FVector(300.f, 0.f, 100.f));
		APlayerCharacterReviveInteractor* Interactor = World->SpawnActor<APlayerCharacterReviveInteractor>();
		Interactor->SetPlayerCharacter(Downed);
		ASSERT_EQ(Interactor->GetAttachParentActor(), Downed);
		// Destroy ends play with its own reason; the others are passed to EndPlay directly, which
		// does not destroy the actor, hence the clean-up at the end of the round.
		if (Reason == EEndPlayReason::Destroyed)
		{
			Downed->Destroy();
		}
		else
		{
			Downed->EndPlay(Reason);
		}
		// IsValid is also false for a destroyed actor not yet collected.
		EXPECT_FALSE(IsValid(Interactor));
		if (IsValid(Downed))
		{
			Downed->Destroy();
		}
	}
}
