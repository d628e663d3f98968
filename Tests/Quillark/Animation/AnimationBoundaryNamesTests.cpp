#include "CoreMinimal.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "Game/Components/SoftCollisionComponent.h"
#include "gtest/gtest.h"

// Animation graphs, cinematic content and saved set-up data bind to these members by name, so
// each must be reflected on the class that owns it (not kept on a helper or under another name).
TEST(AnimationBoundaryNames, TheNamesContentBindsToAreReflectedOnTheirClasses)
{
	struct FBoundName
	{
		UClass* Class;
		const TCHAR* Name;
		bool bFunction;
	};
	const FBoundName Names[] = {
		{UCorvainCharacterAnimInstance::StaticClass(), TEXT("OwnerLocomotionData"), false},
		{UCorvainCharacterAnimInstance::StaticClass(), TEXT("OwnerLocomotionAnim"), false},
		{UCharacterSoftCollisionComponent::StaticClass(), TEXT("CharacterOwner"), false},
		{ACinematicActor::StaticClass(), TEXT("SequenceActors"), false},
		{ACinematicActor::StaticClass(), TEXT("SpawnedSequenceActors"), false},
		{ACinematicActor::StaticClass(), TEXT("SequencePlayers"), false},
		{UPlayerAnimInstance::StaticClass(), TEXT("HardLand"), true},
		{UPlayerAnimInstance::StaticClass(), TEXT("DoorUnlocked"), true},
		{UPlayerAnimInstance::StaticClass(), TEXT("LootBoxOpened"), true},
		{UPlayerAnimInstance::StaticClass(), TEXT("Revived"), true},
	};
	for (const FBoundName& Entry : Names)
	{
		if (Entry.bFunction)
		{
			const UFunction* Function = Entry.Class->FindFunctionByName(Entry.Name);
			ASSERT_NE(Function, nullptr) << Entry.Name;
			EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintEvent)) << Entry.Name << " is an event content implements";
		}
		else
		{
			EXPECT_NE(Entry.Class->FindPropertyByName(Entry.Name), nullptr) << Entry.Name;
		}
	}
}

TEST(AnimationBoundaryNames, SoftCollisionTicksAfterPhysics)
{
	// The pushes answer where this frame's movement left the characters.
	EXPECT_EQ(GetDefault<USoftCollisionComponent>()->PrimaryComponentTick.TickGroup, TG_PostPhysics);
	EXPECT_EQ(GetDefault<UCharacterSoftCollisionComponent>()->PrimaryComponentTick.TickGroup, TG_PostPhysics);
}
