// Actor adornments: one a class, the anchor they follow, manual targets, removal on death and at
// end of play, the ping's distance read-out and the downed partner's revive tutorial.
#include "HUDLabelTestTypes.h"
#include "HUDWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Components/TextBlock.h"
#include "CorvainFunctionResult.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "UI/ActorAdornmentLocatorComponent.h"
#include "UI/ActorAdornmentManagerComponent.h"

#include <gtest/gtest.h>

namespace
{
	class FActorAdornmentTest : public FHUDWorldTest
	{
	protected:
		// Null when the actor carries no manager.
		static UActorAdornmentManagerComponent* ManagerOf(const AActor* Actor) { return Actor->FindComponentByClass<UActorAdornmentManagerComponent>(); }
	};
}

TEST_F(FActorAdornmentTest, AnActorHasOneAdornmentAClassAndOnlyAdornmentClassesOnTheLocalHUDMakeOne)
{
	AActor* Thing = World->SpawnActor<ALabelTestThing>(FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator);
	UActorAdornmentWidget* First = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UTestAdornment::StaticClass());
	ASSERT_NE(First, nullptr);
	// Looked up after the first add, which has to leave a manager on the actor.
	UActorAdornmentManagerComponent* Manager = ManagerOf(Thing);
	ASSERT_NE(Manager, nullptr);
	EXPECT_EQ(Manager->GetFName(), FName(TEXT("AdornmentManager")));
	EXPECT_EQ(First->GetParent(), HUD->HUDWidget->IndicatorCanvas) << "a pointer of the HUD";
	EXPECT_EQ(First->TargetPoint, FVector(100.f, 0.f, 0.f)) << "starts at the root";
	EXPECT_EQ(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UTestAdornment::StaticClass()), First);
	EXPECT_EQ(Manager->GetFollowingWidgetCount(), 1) << "the same class twice counts once";
	EXPECT_NE(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UTestOtherAdornment::StaticClass()), First) << "a subclass is another class";
	EXPECT_EQ(UActorAdornmentManagerComponent::FindActorAdornmentByClass(Thing, UTestAdornment::StaticClass()), First);
	// TSubclassOf gives null for a class outside its base, so no widget is made and the list stays
	// at two.
	EXPECT_EQ(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, TSubclassOf<UActorAdornmentWidget>(UTestLabelContent::StaticClass())), nullptr);
	EXPECT_EQ(Manager->GetWidgets().Num(), 2);

	// Removal matches the exact class: the subclass widget stays and is the one still counted.
	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Thing, UTestAdornment::StaticClass());
	EXPECT_EQ(First->GetParent(), nullptr);
	EXPECT_EQ(Manager->GetFollowingWidgetCount(), 1);
	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Thing, UTestAdornment::StaticClass());
	EXPECT_EQ(Manager->GetFollowingWidgetCount(), 1) << "removing what is not there changes nothing";

	// Without the HUD widget there is no canvas to put an adornment on. The manager is still there
	// afterwards, with an empty list.
	HUD->HUDWidget = nullptr;
	AActor* Bare = World->SpawnActor<ALabelTestThing>();
	EXPECT_EQ(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Bare, UTestAdornment::StaticClass()), nullptr) << "no game HUD widget";
	EXPECT_EQ(ManagerOf(Bare)->GetWidgets().Num(), 0);
}

TEST_F(FActorAdornmentTest, TheAnchorIsTheLocatorTheCapsuleTopOrTheMeshesTopAndOnlyFollowingWidgetsGetIt)
{
	AAdornmentTestCharacter* Character = World->SpawnActor<AAdornmentTestCharacter>(FVector(0.f, 500.f, 100.f), FRotator::ZeroRotator);
	// Doubling the height tells the scaled capsule from the unscaled one: with a half height of 88
	// the top would be at 100 + 88 * 2 = 276.
	Character->GetCapsuleComponent()->SetWorldScale3D(FVector(1.f, 1.f, 2.f));
	UActorAdornmentWidget* Following = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Character, UTestAdornment::StaticClass());
	UActorAdornmentWidget* Manual = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Character, UTestManualAdornment::StaticClass());
	ASSERT_NE(Manual, nullptr);
	// A point far from the anchor, so that being fed by the manager would show.
	Manual->TargetPoint = FVector(7.f, 7.f, 7.f);
	const float Top = 100.f + Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight() * 2.f;
	EXPECT_EQ(ManagerOf(Character)->ComputeAnchorPoint(), FVector(0.f, 500.f, Top));
	// The widgets get the anchor in the manager's tick, so frames have to pass before the target
	// can be read.
	Step(2);
	EXPECT_EQ(Following->TargetPoint, FVector(0.f, 500.f, Top)) << "fed every frame";
	EXPECT_EQ(Following->TargetActor, Character);
	EXPECT_EQ(Manual->TargetPoint, FVector(7.f, 7.f, 7.f)) << "a manual target keeps its own";

	UActorAdornmentLocatorComponent* Locator = NewObject<UActorAdornmentLocatorComponent>(Character);
	Locator->SetupAttachment(Character->GetRootComponent());
	Locator->RegisterComponent();
	Locator->SetWorldLocation(FVector(1.f, 2.f, 3.f));
	// This character gets its locator before its first adornment, so the locator is already
	// registered when the manager looks for one. Its place, not the capsule's top, is then the
	// anchor.
	AAdornmentTestCharacter* Located = World->SpawnActor<AAdornmentTestCharacter>();
	UActorAdornmentLocatorComponent* Own = NewObject<UActorAdornmentLocatorComponent>(Located);
	Own->SetupAttachment(Located->GetRootComponent());
	Own->RegisterComponent();
	Own->SetWorldLocation(FVector(4.f, 5.f, 6.f));
	UActorAdornmentManagerComponent::AddActorAdornmentByClass(Located, UTestAdornment::StaticClass());
	EXPECT_EQ(ManagerOf(Located)->ComputeAnchorPoint(), FVector(4.f, 5.f, 6.f)) << "a locator found when the manager was made";

	// A plain AActor has neither a root nor meshes, which leaves the anchor nothing to go by.
	AActor* Rootless = World->SpawnActor<AActor>();
	UActorAdornmentManagerComponent::AddActorAdornmentByClass(Rootless, UTestManualAdornment::StaticClass());
	EXPECT_EQ(ManagerOf(Rootless)->ComputeAnchorPoint(), FVector::ZeroVector) << "no meshes, no root: the origin";
	EXPECT_FALSE(ManagerOf(Rootless)->IsComponentTickEnabled()) << "only manual widgets: no tick";
	EXPECT_TRUE(ManagerOf(Character)->IsComponentTickEnabled());
}

TEST_F(FActorAdornmentTest, DeathRemovesOnlyWhatGoesOnDeathAndWhatStaysKeepsFollowing)
{
	AAdornmentTestCharacter* Character = World->SpawnActor<AAdornmentTestCharacter>(FVector(0.f, 500.f, 100.f), FRotator::ZeroRotator);
	UActorAdornmentWidget* Going = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Character, UTestAdornment::StaticClass());
	UActorAdornmentWidget* Staying = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Character, UTestStayingAdornment::StaticClass());
	UActorAdornmentWidget* Manual = UActorAdornmentManagerComponent::AddActorAdornmentByClass(Character, UTestManualAdornment::StaticClass());
	UActorAdornmentManagerComponent* Manager = ManagerOf(Character);
	// Three widgets, but the manual one takes no anchor and is not counted.
	ASSERT_EQ(Manager->GetFollowingWidgetCount(), 2);

	// Only the delegate is fired: no damage is dealt, so what follows comes from its listeners
	// alone.
	Character->GetHealthComponent()->OnDeath.Broadcast(Character, FCorvainDamageEvent());
	EXPECT_EQ(Going->GetParent(), nullptr);
	// The manual widget outlives the death as well, and the remaining ones keep their order.
	EXPECT_EQ(Manager->GetWidgets(), (TArray<UActorAdornmentWidget*>{Staying, Manual}));
	EXPECT_EQ(Manager->GetFollowingWidgetCount(), 1) << "counted again: the staying one follows on";
	EXPECT_TRUE(Manager->IsComponentTickEnabled());
	// Moves the character from 500 to 900 along Y, so a widget that had stopped following would
	// still show 500.
	Character->SetActorLocation(FVector(0.f, 900.f, 100.f));
	Step(2);
	EXPECT_EQ(Staying->TargetPoint.Y, 900.f);

	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Character, UTestStayingAdornment::StaticClass());
	// The second removal finds nothing; lowering the count regardless would give -1.
	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Character, UTestStayingAdornment::StaticClass());
	EXPECT_EQ(Manager->GetFollowingWidgetCount(), 0) << "never below zero";
	// The manual widget is still listed, but with nothing left to follow the tick goes off.
	EXPECT_FALSE(Manager->IsComponentTickEnabled());
	// Destroying the actor ends its play, which has to take the manual widget off the canvas too.
	Character->Destroy();
	EXPECT_EQ(Manual->GetParent(), nullptr) << "end of play takes the rest";
}

TEST_F(FActorAdornmentTest, ThePingReadsWholeMetresAndWritesOnlyWhenTheyChange)
{
	AActor* Thing = World->SpawnActor<ALabelTestThing>();
	UPingActorAdornmentWidget* Ping = Cast<UPingActorAdornmentWidget>(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Thing, UTestPingAdornment::StaticClass()));
	ASSERT_NE(Ping, nullptr);
	// The distances below are laid out from Player, so it is made the pawn the controller has
	// acknowledged.
	Controller->AcknowledgedPawn = Player;
	Ping->Text_Distance = NewObject<UTextBlock>(Ping);
	// The distance goes to the nearest metre, halves upwards: 1249 cm is 12.49 and reads 12m, 1250
	// cm is 12.5 and reads 13m, and 50 cm reads 1m rather than 0m.
	const struct
	{
		float Centimetres;
		const TCHAR* Shown;
	} Cases[] = {{1249.f, TEXT("12m")}, {1250.f, TEXT("13m")}, {1251.f, TEXT("13m")}, {50.f, TEXT("1m")}};
	for (const auto& Case : Cases)
	{
		Ping->TargetPoint = Player->GetActorLocation() + FVector(Case.Centimetres, 0.f, 0.f);
		Ping->Update(0.f);
		EXPECT_EQ(Ping->Text_Distance->GetText().ToString(), FString(Case.Shown)) << Case.Centimetres;
	}
	// The ping last read 1m and its target has not moved. A text put in from outside survives the
	// update only if the widget compares metres before it writes.
	Ping->Text_Distance->SetText(FText::FromString(TEXT("kept")));
	Ping->Update(0.f);
	EXPECT_EQ(Ping->Text_Distance->GetText().ToString(), TEXT("kept")) << "the same metres: not written again";
}

TEST_F(FActorAdornmentTest, TheReviveTutorialShowsOnceAndNeverForTheLocalPlayersOwnCharacter)
{
	// Stands for a player going down: a new interactor is tied to the character and its marker is
	// returned.
	const auto DownedMarker = [this](APlayerCharacter* Downed) {
		APlayerCharacterReviveInteractor* Interactor = World->SpawnActor<APlayerCharacterReviveInteractor>();
		// Set before the character is handed over, because the marker is read right after that
		// call and the class would come too late.
		Interactor->DeadPlayerPointerClass = UTestDeadPlayerAdornment::StaticClass();
		Interactor->SetPlayerCharacter(Downed);
		Viewport->LayoutWidgets();
		return Interactor->DeadPlayerPointer;
	};
	ASSERT_TRUE(Player->HasBeenLocallyControlled());
	// Without a controller the character is no longer locally controlled; only the record that it
	// once was still tells it is the player's own.
	Controller->UnPossess();
	// The save game has no state for the tutorial until its flag has been asked for, so finding
	// one means the question was put.
	const auto Asked = [this] { return SaveGame()->FindTutorialState(TEXT("revive_tutorial")) != nullptr; };
	// The marker itself appears for one's own character too; only the tutorial is left out.
	EXPECT_NE(DownedMarker(Player), nullptr);
	EXPECT_FALSE(Asked()) << "one's own character never asks";

	// Spawned without a controller, so it has never been locally controlled and counts as somebody
	// else's.
	APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(DownedMarker(Partner), nullptr);
	EXPECT_TRUE(Asked()) << "a partner's first fall takes the once-only flag";
	// Starts as Success, so the Failure expected below can only come from the call.
	ECorvainFunctionResult Result = ECorvainFunctionResult::Success;
	UCorvainGameplayStatics::OnceTutorialFlag(World, TEXT("revive_tutorial"), Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Failure) << "so no later marker shows it again";
}
