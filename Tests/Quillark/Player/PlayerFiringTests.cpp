/*
 * Drives a player character through weapon handling: raising and lowering the gun around a shot,
 * holding fire back, reloading, super weapons, default weapons, and dropping or swapping guns. A
 * test sets the trigger or calls the character directly, then steps whole frames so that the aim
 * state can advance and start or stop the gun. The test guns keep a log of the calls they receive,
 * and the counts read from it show what reached them. Many checks depend on exact frame counts, so
 * a changed draw or hold time moves them.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "ActorControllerComponent.h"
#include "Components/InputComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/PlayerTweakables.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "PlayerTestTypes.h"

namespace
{
	// Frames of 1/60 s the default draw (0.06 s) takes: the progress reaches 1 in the fourth.
	constexpr int32 DrawFrames = 4;

	// Every test starts with a collected gun in the slot and the trigger untouched, so the first
	// pull has to raise the gun before it can fire.
	class FPlayerFiringTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Gun = Collect<APlayerTestGun>();
			ASSERT_NE(Gun, nullptr);
		}

		template <typename T>
		T* Collect()
		{
			// The result is read back through the selected gun, so it is null when a weapon of
			// another class ends up selected. For a super weapon it is the super weapon, not the
			// main gun behind it.
			Character->CollectWeaponClass(T::StaticClass(), true);
			return Cast<T>(Character->GetSelectedGun());
		}

		// The component is registered before the character's connection takes it. It is returned
		// so that a test can switch its flags while it is attached.
		UMetaModifierComponent* AddMetaModifier()
		{
			UMetaModifierComponent* MetaModifier = NewObject<UMetaModifierComponent>(Character);
			MetaModifier->CodeName = TEXT("TestModifier");
			MetaModifier->RegisterComponent();
			Character->GetMetaModifierConnection()->AddMetaModifier(MetaModifier);
			return MetaModifier;
		}

		APlayerTestCharacter* Character = nullptr;
		APlayerTestGun* Gun = nullptr;
	};
}

TEST_F(FPlayerFiringTest, ACollectedGunTakesItsSlotAndIsTheGunThatFires)
{
	EXPECT_EQ(Character->CurrentGun, Gun);
	EXPECT_EQ(Character->GetCurrentWeapon(EWeaponCategory::MainWeapon), Gun);
	EXPECT_EQ(Gun->GetOwner(), Character);
	EXPECT_EQ(Gun->GetAttachParentActor(), Character);

	// The class form always destroys the gun it replaces.
	APlayerTestGun* Second = Collect<APlayerTestGun>();
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, Gun);
	// The replaced gun is only marked as destroyed at this point; its object lasts until garbage
	// collection, so it can still be asked.
	EXPECT_TRUE(Gun->IsActorBeingDestroyed());
	EXPECT_EQ(Character->CurrentGun, Second);
}

// A tap on fire with the gun down: the gun comes up, and the shot waits for it to be up even
// though the trigger was already let go.
TEST_F(FPlayerFiringTest, ATapWithTheGunDownFiresOnceTheRaiseIsDone)
{
	// Both calls fall between two frames, so no frame ever sees the trigger held. Only the queued
	// shot carries the tap over to the end of the draw.
	Character->SetWantsToFire(true);
	Character->SetWantsToFire(false);
	EXPECT_EQ(Character->AimState, EAimState::Drawing);
	EXPECT_TRUE(FPlayerCharacterTestAccess::HasQueuedShot(*Character));

	// A frame adds (1/60) / 0.06, about 0.28, to the progress: three frames reach 0.83, and the
	// fourth passes 1.
	Step(DrawFrames - 1);
	EXPECT_EQ(Gun->Count(TEXT("Start")), 0);
	EXPECT_LT(FPlayerCharacterTestAccess::GetAimProgress(*Character), 1.f);
	Step();
	EXPECT_EQ(Character->AimState, EAimState::Aiming);
	EXPECT_EQ(Gun->Count(TEXT("Start")), 1);
	EXPECT_TRUE(Character->IsFiring());
	// The trigger is already up, so the frame after the start stops the gun again.
	Step();
	EXPECT_EQ(Gun->Count(TEXT("Stop")), 1);
	EXPECT_FALSE(Character->IsFiring());
}

// Held, the gun stays up and firing; let go, it stays up for the hold time, then goes down.
TEST_F(FPlayerFiringTest, HoldingFireKeepsAimingAndReleasingHolstersAfterTheHoldTime)
{
	Character->SetWantsToFire(true);
	Step(120);
	EXPECT_EQ(Character->AimState, EAimState::Aiming);
	// Two seconds of holding give a single start: the character starts the gun once and does not
	// repeat it each frame.
	EXPECT_EQ(Gun->Count(TEXT("Start")), 1);
	EXPECT_TRUE(Character->IsCurrentlyFiring());

	Character->SetWantsToFire(false);
	Step();
	EXPECT_EQ(Gun->Count(TEXT("Stop")), 1);
	// 0.21 s of hold: still up after 12 frames, going down by the 14th.
	Step(11);
	// 0.21 s is 12.6 frames. The 12 frames since the release make 0.2 s, just short of it; two
	// more make 0.233 s and are past it.
	EXPECT_EQ(Character->AimState, EAimState::Aiming);
	Step(2);
	EXPECT_EQ(Character->AimState, EAimState::Holstering);
	Step(DrawFrames);
	EXPECT_EQ(Character->AimState, EAimState::NONE);
	// An exact comparison, as lowering has to end at 0 itself and not merely close to it.
	EXPECT_EQ(FPlayerCharacterTestAccess::GetAimProgress(*Character), 0.f);
	EXPECT_FALSE(Character->IsAiming());
}

// A mouse button mapped to the fire trigger's axis fires, as the game's input settings map it.
TEST_F(FPlayerFiringTest, AButtonOnTheFireTriggerAxisReachesTheGun)
{
	UPlayerInput* Input = Host->PlayerInput;
	ASSERT_NE(Input, nullptr);
	const FKey Button(TEXT("LeftMouseButton"));
	Input->AxisMappings.Add(FInputAxisKeyMapping(TEXT("FireTrigger"), Button));
	Host->InputKey(Button, IE_Pressed, 1.f, false);
	// InputKey only records the press; the axis is read when the controller next processes its
	// input. The extra frame leaves room for that on top of the draw.
	Step(DrawFrames + 1);
	EXPECT_TRUE(Character->GetWantsToFire());
	EXPECT_EQ(Gun->Count(TEXT("Start")), 1);

	Host->InputKey(Button, IE_Released, 0.f, false);
	Step();
	EXPECT_FALSE(Character->GetWantsToFire());
	EXPECT_EQ(Gun->Count(TEXT("Stop")), 1);
}

// Each reason to hold fire back stops the gun every frame the trigger is held.
TEST_F(FPlayerFiringTest, WhatHoldsFireBackStopsTheGunWhileTheTriggerIsHeld)
{
	enum class EReason
	{
		NoShootingModifier,
		WeaponUsageDisabled,
		GunNotReady,
	};
	for (EReason Reason : {EReason::NoShootingModifier, EReason::WeaponUsageDisabled, EReason::GunNotReady})
	{
		SCOPED_TRACE(static_cast<int32>(Reason));
		// A new gun for each reason starts with an empty log, so the counts below belong to this
		// round alone.
		APlayerTestGun* Held = Collect<APlayerTestGun>();
		UMetaModifierComponent* MetaModifier = nullptr;
		switch (Reason)
		{
		case EReason::NoShootingModifier:
			MetaModifier = AddMetaModifier();
			MetaModifier->bNoShooting = true;
			break;
		case EReason::WeaponUsageDisabled:
			Character->SetControlFlags(ECharacterControlFlags::DisableWeaponUsage);
			break;
		case EReason::GunNotReady:
			Held->bReady = false;
			break;
		}
		Character->SetWantsToFire(true);
		// 30 frames are far more than the draw's four, so a missing start is due to the reason and
		// not to a gun still coming up.
		Step(30);
		EXPECT_EQ(Held->Count(TEXT("Start")), 0);
		EXPECT_FALSE(Character->IsFiring());
		// The gun that cannot fire says so when the trigger is pulled.
		EXPECT_EQ(Held->Count(TEXT("Failed")), Reason == EReason::GunNotReady ? 1 : 0);

		// Lifting the reason fires at once, the gun being up already.
		Character->SetControlFlags(ECharacterControlFlags::AllowAll);
		// All three reasons are lifted whichever one was set, so nothing carries over into the
		// next round.
		Held->bReady = true;
		if (MetaModifier != nullptr)
		{
			MetaModifier->bNoShooting = false;
		}
		Step();
		EXPECT_EQ(Held->Count(TEXT("Start")), 1);
		Character->SetWantsToFire(false);
		// The hold time and the lowering take about 0.27 s together, so after a second the gun is
		// down and the next round begins like the first.
		Step(60);
	}
}

TEST_F(FPlayerFiringTest, ReloadPlaysTheMinigameAndIsRefusedWhileWeaponsAreDisabled)
{
	Character->OnReloadPressed();
	// The whole log is compared, so the order counts too: the minigame is called before the
	// reload.
	EXPECT_EQ(Gun->Calls, (TArray<FString>{TEXT("Minigame"), TEXT("Reload")}));

	Gun->Calls.Reset();
	Character->SetControlFlags(ECharacterControlFlags::DisableWeaponUsage);
	Character->OnReloadPressed();
	EXPECT_TRUE(Gun->Calls.IsEmpty());

	// Pulling the trigger of a reloading gun plays its minigame.
	Character->SetControlFlags(ECharacterControlFlags::AllowAll);
	Gun->bReloading = true;
	Character->SetWantsToFire(true);
	Step();
	// The log was cleared and found empty after the refused reload, so this one call comes from
	// the trigger.
	EXPECT_EQ(Gun->Count(TEXT("Minigame")), 1);
}

TEST_F(FPlayerFiringTest, ASuperWeaponFiresInsteadOfTheHiddenMainGunUntilItGoes)
{
	// The trigger stays held for the whole test, which is why the super weapon starts without
	// another pull.
	Character->SetWantsToFire(true);
	Step(DrawFrames);
	ASSERT_EQ(Gun->Count(TEXT("Start")), 1);

	APlayerTestSuperGun* Super = Collect<APlayerTestSuperGun>();
	ASSERT_NE(Super, nullptr);
	EXPECT_EQ(Character->CurrentSuperWeapon, Super);
	EXPECT_EQ(Character->GetSelectedGun(), Super);
	// The main gun is stopped while the super weapon is being collected, before another frame
	// runs.
	EXPECT_EQ(Gun->Count(TEXT("Stop")), 1);
	EXPECT_TRUE(Gun->ActorControllerComponent->GetHiddenTags().Contains(FName(TEXT("NotSelectedGun"))));
	Step();
	// The aim is already up, so the new weapon needs no draw and starts on the next frame.
	EXPECT_EQ(Super->Count(TEXT("Start")), 1);
	EXPECT_EQ(Gun->Count(TEXT("Start")), 1);

	// Expiring a weapon that is not the current super weapon changes nothing.
	Character->ExpireSuperWeapon(Gun, 0.f);
	EXPECT_EQ(Character->CurrentSuperWeapon, Super);
	Character->ExpireSuperWeapon(Super, 0.f);
	EXPECT_EQ(Character->CurrentSuperWeapon, nullptr);
	EXPECT_EQ(Character->GetSelectedGun(), Gun);
	EXPECT_FALSE(Gun->ActorControllerComponent->IsHiddenByTags());
	EXPECT_EQ(Super->Count(TEXT("Stop")), 1);
	// The expired weapon leaves the character at once, but its actor has one more second to live.
	EXPECT_FLOAT_EQ(Super->GetLifeSpan(), 1.f);
}

TEST_F(FPlayerFiringTest, TheDefaultGunWaitsForThePistolIntro)
{
	// A second character is needed because the fixture has already given the host's a gun.
	APlayerTestCharacter* Other = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Other->DefaultGun = APlayerTestGun::StaticClass();
	Other->GiveDefaultWeapons(true, false);
	EXPECT_EQ(Other->CurrentGun, nullptr);

	UCorvainGameplayStatics::SetPersistentGameplayFlag(Other, TEXT("PistolIntro"), false, false);
	Other->GiveDefaultWeapons(true, false);
	ASSERT_NE(Other->CurrentGun, nullptr);
	EXPECT_TRUE(Other->CurrentGun->bIsDefaultWeapon);
	EXPECT_EQ(Other->CurrentGun->UpgradeSlots.Num(), 1);

	UCorvainGameplayStatics::SetPersistentGameplayFlag(Other, TEXT("StartingWeaponDisabled"), false, false);
	APlayerGun* First = Other->CurrentGun;
	Other->GiveDefaultWeapons(true, false);
	// The pointers are compared, so a fresh gun of the same class would fail: with the flag set, a
	// further call leaves the held gun alone.
	EXPECT_EQ(Other->CurrentGun, First);
}

TEST_F(FPlayerFiringTest, DroppingWithoutAPickupClassEmptiesTheSlotAndKeepsTheGun)
{
	Character->DropWeapon(Gun, false, true);
	EXPECT_EQ(Character->CurrentGun, nullptr);
	EXPECT_FALSE(Gun->IsActorBeingDestroyed());
	EXPECT_EQ(Character->GetSelectedGun(), nullptr);
	// The dropped gun still exists and keeps its log, so it would show a start if the empty-handed
	// character still reached it.
	Character->SetWantsToFire(true);
	Step(10);
	EXPECT_EQ(Gun->Count(TEXT("Start")), 0);
}

// What becomes of the held gun when a pickup's gun takes its slot: put down in a pickup of its
// own, or destroyed when the new gun's pickup replaces it or the held gun has no pickup class.
TEST_F(FPlayerFiringTest, SwappingPutsTheHeldGunIntoAPickupUnlessItIsReplaced)
{
	enum class EFate
	{
		Destroyed,
		PutDown,
	};
	// bAsObject picks the form of the swap: an incoming gun spawned beforehand and handed over, or
	// only a class from which the swap has to make one.
	const struct
	{
		const char* Name;
		UClass* Held;
		UClass* Incoming;
		bool bAsObject;
		EFate Fate;
	} Cases[] = {
		{"class replacing", APlayerTestPickupGun::StaticClass(), APlayerTestReplacingGun::StaticClass(), false, EFate::Destroyed},
		{"class beside", APlayerTestPickupGun::StaticClass(), APlayerTestPickupGun::StaticClass(), false, EFate::PutDown},
		{"class, held gun without a pickup", APlayerTestGun::StaticClass(), APlayerTestPickupGun::StaticClass(), false, EFate::Destroyed},
		{"object replacing", APlayerTestPickupGun::StaticClass(), APlayerTestReplacingGun::StaticClass(), true, EFate::Destroyed},
		{"object beside", APlayerTestPickupGun::StaticClass(), APlayerTestPickupGun::StaticClass(), true, EFate::PutDown},
	};
	for (const auto& Case : Cases)
	{
		Character->CollectWeaponClass(Case.Held, true);
		APlayerGun* Held = Character->CurrentGun;
		ASSERT_NE(Held, nullptr) << Case.Name;
		// A discovery is stored for the pickup's class: an earlier case's must not carry over.
		UCorvainGameplayStatics::ClearPersistentGameplayFlag(World, UDiscoverableComponent::GetDiscoveryFlagFor(Held->CollectibleClass.GetDefaultObject()), false, false);
		APlayerWeapon* Incoming = Case.bAsObject ? World->SpawnActor<APlayerWeapon>(Case.Incoming, FTransform::Identity) : nullptr;
		Character->SwapWeapon(Incoming, Case.Incoming, {}, {});

		APlayerGun* Now = Character->CurrentGun;
		ASSERT_NE(Now, nullptr) << Case.Name;
		// In the cases named "beside" both guns are of one class, so only the identity shows that
		// a swap took place.
		EXPECT_NE(Now, Held) << Case.Name;
		EXPECT_EQ(Now->GetClass(), Case.Incoming) << Case.Name;
		// When an object is handed over, that very actor must end up in the slot, not another of
		// its class.
		EXPECT_TRUE(!Case.bAsObject || Now == Incoming) << Case.Name;
		EXPECT_EQ(Held->IsActorBeingDestroyed(), Case.Fate == EFate::Destroyed) << Case.Name;
		if (Case.Fate == EFate::PutDown)
		{
			// A gun that was put down is owned by its pickup, which is how the test finds it.
			AWeaponCollectible* Pickup = Cast<AWeaponCollectible>(Held->GetOwner());
			ASSERT_NE(Pickup, nullptr) << Case.Name;
			EXPECT_EQ(Pickup->WeaponObject, Held) << Case.Name;
			EXPECT_TRUE(Pickup->bDropped && Pickup->bShouldFlyOut && Pickup->FlyOutComp->bFastForwardFlyOut) << Case.Name;
			EXPECT_EQ(Pickup->bWasDroppedByPlayer, Case.bAsObject) << Case.Name << ": only a drop from the slot counts as the player's";
			// The two forms differ here: after the class form the pickup is already discovered,
			// after the object form it is not.
			EXPECT_EQ(Pickup->DiscoverableComponent->bDiscovered, !Case.bAsObject) << Case.Name;
		}
	}
}

TEST_F(FPlayerFiringTest, APickupsMetaModifiersComeWithTheGunItGives)
{
	FSpawnArg Damage;
	Damage.Name = TEXT("DamageMultiplier");
	Damage.Type = ESpawnArgType::Number;
	// The argument is matched by name to the modifier's property and carried as a double, which
	// arrives as the float 2 checked at the end.
	Damage.Value = 2.0;
	FWeaponCollectibleMetaModifier Sharp;
	Sharp.CodeName = TEXT("Sharp");
	Sharp.SpawnArgs = {Damage};
	APlayerWeapon* Weapon = Character->SpawnAndCollectWeapon(APlayerTestGun::StaticClass(), {}, {Sharp}, true);
	ASSERT_NE(Weapon, nullptr);
	// The modifier is looked up on the weapon itself, not on the character that collected it.
	UMetaModifierComponent* MetaModifier = Weapon->FindComponentByClass<UMetaModifierComponent>();
	ASSERT_NE(MetaModifier, nullptr);
	EXPECT_EQ(MetaModifier->CodeName, FName(TEXT("Sharp")));
	EXPECT_FLOAT_EQ(MetaModifier->DamageMultiplier, 2.f);
}
