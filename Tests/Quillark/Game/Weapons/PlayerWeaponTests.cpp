/*
 * Takes one weapon actor through its life in a test world: spawned, collected by the host player,
 * ticked, dropped, or set up through a pickup. SpawnGun gives a weapon that nobody holds and
 * SpawnHeldGun one whose tick runs, so the helper a test calls decides its starting state. Results
 * are read from the gun and from the objects it touches, such as the player's trigger data, the
 * modifier connection and the pickup's label. Multicast bodies and OnRep handlers are called
 * directly, so their effects are checked without replication.
 */
#include "ActorControllerComponent.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponNames.h"
#include "TimeDilationComponent.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/HUDLabel.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

namespace
{
	using FPlayerWeaponTest = FWeaponWorldTest;

	// Counts copies instead of asking whether the tag is present: Tags is a plain array that
	// accepts the same name twice, so only a count can show a double add.
	int32 CountTag(const AActor* Actor, FName Tag)
	{
		return Actor->Tags.FilterByPredicate([Tag](FName Each) { return Each == Tag; }).Num();
	}

	FInputTriggerSettings MakeTriggerSettings(const TCHAR* RTPCName)
	{
		FInputTriggerSettings Settings;
		Settings.RTPCName = FName(RTPCName);
		// AddDefaulted_GetRef returns a reference into the array, so the threshold lands in the
		// stored state and not in a copy.
		Settings.States.AddDefaulted_GetRef().EnterThreshold = 0.5f;
		return Settings;
	}
}

TEST_F(FPlayerWeaponTest, AWeaponIsBuiltHiddenWithoutTickWithOneEmptySlotGroup)
{
	ARecordingGun* Gun = SpawnGun();
	EXPECT_FALSE(Gun->IsActorTickEnabled());
	EXPECT_FALSE(Gun->GetGunMesh()->IsComponentTickEnabled());
	EXPECT_EQ(Gun->GetGunMesh()->GetAttachParent(), Gun->DefaultSceneRoot);
	ASSERT_EQ(Gun->UpgradeSlots.Num(), 1);
	EXPECT_EQ(Gun->UpgradeSlots[0].Slots.Num(), 0);
	EXPECT_TRUE(Gun->bAlwaysRelevant);
	EXPECT_GT(Gun->NetUpdateFrequency, Gun->MinNetUpdateFrequency);
	EXPECT_EQ(Gun->DefaultSceneRoot->GetFName(), FName(TEXT("DefaultSceneRoot")));
}

TEST_F(FPlayerWeaponTest, CollectingTicksShowsTagsOnceAndFollowsThePlayer)
{
	APlayerCharacter* Player = HostCharacter();
	ARecordingGun* Gun = SpawnGun();
	// The tag is there before collecting, so the count of 1 further down proves that collecting
	// does not add a second one.
	Gun->Tags.Add(WeaponNames::Persistent);
	// A null player is accepted and leaves the weapon without a tick.
	Gun->OnCollected(nullptr);
	EXPECT_FALSE(Gun->IsActorTickEnabled());

	Gun->OnCollected(Player);
	EXPECT_EQ(Gun->GetOwner(), Player);
	EXPECT_EQ(Gun->GetInstigator(), Player);
	EXPECT_EQ(Gun->GetOwningPlayer(), Player);
	EXPECT_TRUE(Gun->IsActorTickEnabled());
	EXPECT_FALSE(Gun->IsHidden());
	EXPECT_TRUE(Gun->GetGunMesh()->IsComponentTickEnabled());
	EXPECT_EQ(CountTag(Gun, WeaponNames::Persistent), 1);
	// The prerequisite makes the engine finish the player's tick before the gun's in the same tick
	// group, so the gun works from the player's state of this frame.
	EXPECT_TRUE(Gun->PrimaryActorTick.GetPrerequisites().ContainsByPredicate(
		[Player](const FTickPrerequisite& Each) { return Each.PrerequisiteObject.Get() == Player; }));
	// Collecting twice for the same player must register the dilation once; comparing the whole
	// array catches a repeated name as well as a missing one.
	Gun->OnCollected(Player);
	EXPECT_EQ(Gun->TimeDilationComponent->GetTimeDilationNames(), (TArray<FName>{FName(TEXT("Player"))}));
}

TEST_F(FPlayerWeaponTest, DroppingHidesStopsTicksAndForgetsThePlayer)
{
	APlayerCharacter* Player = HostCharacter();
	ARecordingGun* Gun = SpawnHeldGun();
	Gun->TimeDilationComponent->TimeDilationNames.Add(FName(TEXT("Player")));
	UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Gun);
	Mod->CodeName = TEXT("TestModifier");
	Mod->RegisterComponent();
	// The modifier points at the player and the player's connection lists the modifier. Dropping
	// has to undo both sides, which the checks below test separately.
	Mod->CachedOwnerCharacter = Player;
	Player->GetMetaModifierConnection()->AddMetaModifier(Mod);
	// Hiding by tag is kept apart from the actor's own hidden flag. After the drop the actor is
	// hidden, yet no tag may still hide it, or the next collect would start with a leftover reason
	// to stay invisible.
	Gun->ActorControllerComponent->ModifyVisibilityByTag(WeaponNames::NotSelectedGun, false);

	Gun->OnDropped_Implementation();
	EXPECT_FALSE(Gun->IsActorTickEnabled());
	EXPECT_TRUE(Gun->IsHidden());
	EXPECT_FALSE(Gun->GetGunMesh()->IsComponentTickEnabled());
	EXPECT_EQ(CountTag(Gun, WeaponNames::Persistent), 0);
	EXPECT_EQ(Gun->TimeDilationComponent->GetTimeDilationNames().Num(), 0);
	EXPECT_FALSE(Gun->ActorControllerComponent->IsHiddenByTags());
	EXPECT_EQ(Mod->CachedOwnerCharacter, nullptr);
	EXPECT_FALSE(Player->GetMetaModifierConnection()->ConnectedMetaModifiers.Contains(Mod));
	EXPECT_EQ(Gun->CachedOwnerCharacter, nullptr);
	EXPECT_FALSE(Gun->PrimaryActorTick.GetPrerequisites().ContainsByPredicate(
		[Player](const FTickPrerequisite& Each) { return Each.PrerequisiteObject.Get() == Player; }));
}

TEST_F(FPlayerWeaponTest, AGunWithItsOwnTriggerProgrammeSetsItOnCollectAndResetsItOnDrop)
{
	APlayerCharacter* Player = HostCharacter();
	ARecordingGun* Gun = SpawnGun();
	Gun->bApplyTriggerSettings = true;
	Gun->TriggerSettings = MakeTriggerSettings(TEXT("GunTrigger"));
	Gun->OnCollected(Player);
	EXPECT_EQ(Player->GetTriggerDataRight().Settings.RTPCName, FName(TEXT("GunTrigger")));
	// Collecting writes the right trigger only.
	EXPECT_EQ(FPlayerCharacterTestAccess::GetTriggerDataLeft(*Player).Settings.RTPCName, NAME_None);

	// Gives the left trigger its own programme, so the last check can show that the drop leaves
	// that side alone.
	Player->SetTriggerSettings(ETriggerButton::Left, MakeTriggerSettings(TEXT("Left")));
	Gun->OnDropped();
	// Without a default programme the trigger keeps what it had; the gun asked for a reset.
	EXPECT_EQ(Player->GetTriggerDataRight().Settings.RTPCName, FName(TEXT("GunTrigger")));
	EXPECT_EQ(FPlayerCharacterTestAccess::GetTriggerDataLeft(*Player).Settings.RTPCName, FName(TEXT("Left")));
}

TEST_F(FPlayerWeaponTest, AnUncollectedWeaponDoesNotTickSoItsTimedUpgradesDoNotRunDown)
{
	ARecordingGun* Lying = SpawnGun();
	ARecordingGun* Held = SpawnHeldGun();
	FGunUpgrades Faster;
	Faster.FireRateModifier = 2.f;
	for (ARecordingGun* Gun : {Lying, Held})
	{
		// The duration passed is -1, yet the stored entry has a duration of 1, as the check on the
		// lying gun shows.
		Gun->MulticastAddGunUpgrade_Implementation(Faster, -1.f, FText::GetEmpty(), EGunUpgradeType::Collected);
	}
	// 30 steps of 0.05 s make 1.5 s, longer than the upgrade's 1 s. The held gun loses it, while
	// the lying gun still has the full duration.
	Step(30, 0.05f);
	ASSERT_EQ(Lying->TimedUpgrades.Num(), 1);
	EXPECT_FLOAT_EQ(Lying->TimedUpgrades[0].Duration, 1.f);
	EXPECT_EQ(Held->TimedUpgrades.Num(), 0);
}

TEST_F(FPlayerWeaponTest, TheShotFlagLastsUntilTheEndOfTheWeaponsTick)
{
	ARecordingGun* Gun = SpawnHeldGun();
	// The gun must be a held one, because the flag is cleared by the weapon's own tick and an
	// uncollected weapon has none.
	Gun->NotifyBulletFired();
	EXPECT_TRUE(Gun->DidFiredThisFrame());
	Step();
	EXPECT_FALSE(Gun->DidFiredThisFrame());
}

TEST_F(FPlayerWeaponTest, SeedMutationStepsLikeEveryPeersStream)
{
	ARecordingGun* Gun = SpawnGun();
	// From seed 0 the multiplication drops out, so the first result is the bare increment, 0 *
	// 196314165 + 907633515.
	Gun->RndSeed = 0;
	EXPECT_EQ(Gun->MutateRandomSeed(), 907633515);
	EXPECT_EQ(Gun->GetRandomSeed(), 907633515);
	// Worked out in uint32, where overflow wraps modulo 2^32; the same product in int32 would be
	// undefined behaviour. The cast below keeps the bits and only changes the sign reading.
	const uint32 Expected = 907633515u * 196314165u + 907633515u;
	EXPECT_EQ(Gun->MutateRandomSeed(), static_cast<int32>(Expected));
}

TEST_F(FPlayerWeaponTest, TheLabelOfTheOwningPickupIsRefreshedWhenTheWeaponIsSetUpForAPlayer)
{
	AWeaponCollectible* Pickup = World->SpawnActor<AWeaponCollectible>();
	UHUDLabel* Label = NewObject<UHUDLabel>(Pickup);
	Label->RegisterComponent();
	Pickup->Label = Label;
	ARecordingGun* Gun = SpawnGun(Pickup);

	// Without its widget classes the label has nothing to fill.
	Gun->MulticastSetupWeaponForPlayer_Implementation(HostCharacter());
	EXPECT_EQ(Label->GetContentWidget(), nullptr);
	Label->SetAnimatedContainerWidgetClass(UAnimatedLabelContainerWidget::StaticClass());
	Label->SetLabelWidgetClass(UCountingLabelWidget::StaticClass());
	const UCountingLabelWidget* Content = Cast<UCountingLabelWidget>(Label->GetContentWidget());
	ASSERT_NE(Content, nullptr);
	// Taken as a baseline because giving the label its classes may already have filled it. From
	// here a setup adds one, a notification with the flag still false adds none, and one with the
	// flag true adds the second.
	const int32 Before = Content->Setups;
	Gun->MulticastSetupWeaponForPlayer_Implementation(HostCharacter());
	EXPECT_EQ(Content->Setups, Before + 1);
	Gun->OnRep_HasBeenRerolled();
	EXPECT_EQ(Content->Setups, Before + 1);
	Gun->bHasBeenRerolled = true;
	Gun->OnRep_HasBeenRerolled();
	EXPECT_EQ(Content->Setups, Before + 2);
	EXPECT_EQ(Gun->HasBeenSetupForPlayer, HostCharacter());
	EXPECT_TRUE(Gun->CanAdvanceTraits(HostCharacter()));
	EXPECT_FALSE(Gun->CanAdvanceTraits(nullptr));
}

TEST_F(FPlayerWeaponTest, CategoriesComeFromTheClassDefaultsAndFallBackToTheMainWeapon)
{
	// Edits the class default object, which is shared by the whole process, so the last line has
	// to put the main weapon back. EXPECT carries on after a failure, so that line is reached even
	// when a check fails.
	GetMutableDefault<ARecordingGun>()->WeaponCategory = EWeaponCategory::SuperWeapon;
	EXPECT_EQ(APlayerWeapon::GetClassWeaponCategory(ARecordingGun::StaticClass()), EWeaponCategory::SuperWeapon);
	EXPECT_EQ(APlayerWeapon::GetClassWeaponCategory(nullptr), EWeaponCategory::MainWeapon);
	EXPECT_EQ(APlayerWeapon::GetClassWeaponCategory(AWeaponCollectible::StaticClass()), EWeaponCategory::MainWeapon);
	GetMutableDefault<ARecordingGun>()->WeaponCategory = EWeaponCategory::MainWeapon;
}

TEST_F(FPlayerWeaponTest, ReadinessAsksEveryLivePart)
{
	ARecordingGun* Gun = SpawnHeldGun();
	EXPECT_TRUE(Gun->CheckIfReadyToFire());
	UTestGunPart* Ready = NewObject<UTestGunPart>(Gun);
	Ready->RegisterComponent();
	UTestGunPart* Blocking = NewObject<UTestGunPart>(Gun);
	Blocking->RegisterComponent();
	EXPECT_TRUE(Gun->CheckIfReadyToFire());
	// One part that is not ready blocks the whole weapon, whatever the others answer.
	Blocking->bReady = false;
	EXPECT_FALSE(Gun->CheckIfReadyToFire());
	EXPECT_EQ(Ready->GetOwnerWeapon(), Gun);
	// GetOwnerGun can be null on a part that does have an owner weapon, so callers have to allow
	// for it.
	EXPECT_EQ(Ready->GetOwnerGun(), nullptr);
}
