/*
 * Builds a new game world with one character for each ability test, grants abilities in it, steps
 * it and destroys it.
 */
#include "AbilityWorldTest.h"

#include "PlayerAbilityTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "GameplayTagsManager.h"
#include "Misc/Paths.h"

void FAbilityWorldTest::SetUp()
{
	// Set before the tag tree is built, which looks for the project's tags under this directory.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + "/"));
	UGameplayTagsManager::Get().ConstructGameplayTagTree();
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AbilityTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// Play has already begun, so the character begins play within the spawn.
	Character = World->SpawnActor<AAbilityTestCharacter>();
	ASSERT_NE(Character, nullptr);
	Abilities = Character->AbilitySystem;
}

void FAbilityWorldTest::TearDown()
{
	World->DestroyWorld(false);
	// Collects the destroyed world's objects now, so that they don't linger into the next test.
	CollectGarbage(RF_NoFlags);
}

void FAbilityWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}
}

UGameplayAbility* FAbilityWorldTest::GrantClass(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level)
{
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = AbilityClass.Get();
	Info.AbilityLevel = Level;
	UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info);
	// A failed grant shows as the null of this lookup.
	return Abilities->GetAbilityByClass(AbilityClass, true);
}
