/*
 * Provides the fixture for melee tests. SetUp arms the host's player, starts the recorder and
 * grants the ability, in that order, so that a test can begin with Press and read the outcome from
 * Spec, Weapon and Recorder. TearDown puts back the global tweakables and input bindings, which
 * outlive a single test.
 */
#pragma once

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "MeleeTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "ZRNInputBlueprintLibrary.h"

inline constexpr int32 MeleeInput = int32(ECorvainPlayerAbilityInput::Melee);

inline FGameplayTag CodeCheckTag() { return FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Global_ActivateFail_CodeCheck); }

// A grounded host player with a melee ability and a weapon of the test content (three attacks a
// set), its broadcasts recorded.
class FMeleeTest : public FPlayerWorldTest
{
protected:
	void SetUp() override
	{
		FPlayerWorldTest::SetUp();
		Player = HostCharacter();
		Player->bIsGrounded = true;
		Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
		Weapon = Arm(Player);
		Recorder = NewObject<UMeleeEventRecorder>();
		// The fixture is no UObject, so garbage collection does not see its pointer. The root set
		// keeps the recorder alive until TearDown removes it.
		Recorder->AddToRoot();
		Recorder->Listen(Weapon);
		FCorvainGameplayAbilityBindInfo Info;
		Info.GameplayAbilityClass = UMeleeTestAbility::StaticClass();
		Info.AbilityLevel = 1;
		ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
		Ability = Cast<UMeleeTestAbility>(Abilities->GetAbilityByClass(UMeleeTestAbility::StaticClass(), true));
		ASSERT_NE(Ability, nullptr);
		// A refused press is queued only if its failure tag is accepted here; the cooldown tests
		// depend on this.
		Ability->AcceptedFailureReasonsForQueue.AddTag(CodeCheckTag());
		// Points into the component's own list of specs, so it is looked up after the grant.
		// Granting Abilities another ability may move that list.
		Spec = Abilities->FindAbilitySpecFromClass(UMeleeTestAbility::StaticClass());
		ASSERT_NE(Spec, nullptr);
		SavedDisableCombos = WeaponTweakables::MeleeDisableCombos.Get();
		SavedCommitment = WeaponTweakables::MeleeCommitmentActive.Get();
		SavedLimitQueue = WeaponTweakables::MeleeLimitComboQueueToOne.Get();
	}

	void TearDown() override
	{
		WeaponTweakables::MeleeDisableCombos.GetMutable() = SavedDisableCombos;
		WeaponTweakables::MeleeCommitmentActive.GetMutable() = SavedCommitment;
		WeaponTweakables::MeleeLimitComboQueueToOne.GetMutable() = SavedLimitQueue;
		UZRNInputBlueprintLibrary::ResetBindings();
		Recorder->RemoveFromRoot();
		FPlayerWorldTest::TearDown();
	}

	// Gives the character a new weapon with filled sets and makes it the current one. It neither
	// changes the fixture's Weapon nor binds the recorder; the caller does both where needed.
	template <typename TWeapon = AMeleeTestWeapon>
	TWeapon* Arm(APlayerTestCharacter* Character)
	{
		// Montages play through an anim instance, so the mesh gets a plain one if it has none.
		if (Character->GetMesh()->GetAnimInstance() == nullptr)
		{
			Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
		}
		TWeapon* NewWeapon = World->SpawnActor<TWeapon>();
		MeleeTestContent::FillSets(NewWeapon);
		NewWeapon->OnCollected(Character);
		Character->CurrentMeleeWeapon = NewWeapon;
		return NewWeapon;
	}

	void Press() { Abilities->AbilityLocalInputPressed(MeleeInput); }
	void Release() { Abilities->AbilityLocalInputReleased(MeleeInput); }
	// Asks without activating anything. It is false both when the ability may start and when it is
	// refused without the code check tag.
	bool Refused()
	{
		FGameplayTagContainer Tags;
		const bool bAllowed = Ability->CanActivateAbility(Spec->Handle, Abilities->GetAbilityActorInfo(), nullptr, nullptr, &Tags);
		return !bAllowed && Tags.HasTagExact(CodeCheckTag());
	}

	APlayerTestCharacter* Player = nullptr;
	UPlayerAbilitySystemComponent* Abilities = nullptr;
	AMeleeTestWeapon* Weapon = nullptr;
	UMeleeEventRecorder* Recorder = nullptr;
	UMeleeTestAbility* Ability = nullptr;
	FGameplayAbilitySpec* Spec = nullptr;
	bool SavedDisableCombos = true;
	bool SavedCommitment = false;
	bool SavedLimitQueue = false;
};
