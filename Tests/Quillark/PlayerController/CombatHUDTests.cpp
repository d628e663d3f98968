// The crosshair's enemy test, visibility and lock-on return, and the enemy indicator's arrows
// for enemies out of view.
#include "ControllerWorldTest.h"

#include "AbilitySystemComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "CorvainGameplayTags.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "Misc/Paths.h"
#include "BuildPaths.h"
#include "UI/CorvainHUD.h"
#include "ZRNTweakableRegistry.h"
#include "UObject/UnrealType.h"
#include "Components/CapsuleComponent.h"
#include "World/HUDWidgetTestLayout.h"

#include <gtest/gtest.h>

namespace
{
	// Adds to the controller world what the combat HUD needs: the gameplay tags, a viewport, an
	// enemy manager, a possessed player and a laid-out HUD widget. Tests place enemies, write the
	// aim result or lock-on target straight into the player, then run single widget updates by
	// hand and look at the outcome.
	class FCombatHUDTest : public FControllerWorldTest
	{
	protected:
		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			StartWorld(true);
			// The project's tag table, with the crosshair's off tag, wherever the tests run.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// Has to follow SetProjectDir, since the tag table is looked up under the project
			// directory; a tag requested later must already be in the tree.
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
			// UGameViewportClient is declared to live within an engine object, so GEngine has to
			// be its outer. Storing it in GEngine->GameViewport also keeps it from being
			// collected.
			Viewport = NewObject<UGameViewportClient>(GEngine);
			GEngine->GameViewport = Viewport;
			World->SpawnActor<AEnemyManager>();
			Player = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Player);
			Controller->AcknowledgedPawn = Player;
			HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Controller);
			// AddToViewport needs the viewport set above, so this comes last.
			HUDWidget->AddToViewport(0);
		}

		virtual void TearDown() override
		{
			// The widgets go while the viewport is still reachable, and the engine's pointer is
			// cleared before the world ends, so the next test does not start with this one's
			// viewport.
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			FControllerWorldTest::TearDown();
		}

		AEnemyBase* SpawnEnemy(const FVector& Location, bool bIndicated = true)
		{
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator);
			// The flag is reached by reflection, so the string must follow a rename of the
			// property. FBoolProperty also writes correctly when the bool is a bitfield.
			if (const FBoolProperty* Flag = CastField<FBoolProperty>(AEnemyBase::StaticClass()->FindPropertyByName(TEXT("bShowHudIndicator"))))
			{
				Flag->SetPropertyValue_InContainer(Enemy, bIndicated);
			}
			return Enemy;
		}

		// The player's aim trace rests on the enemy's root part.
		void AimAt(AActor* Target)
		{
			FHitResult Hit;
			if (Target != nullptr)
			{
				Hit.bBlockingHit = true;
				Hit.Actor = Target;
				Hit.Component = Cast<UPrimitiveComponent>(Target->GetRootComponent());
			}
			Player->AimingTraceHit = Hit;
		}

		UGameViewportClient* Viewport = nullptr;
		APlayerCharacter* Player = nullptr;
		UGameHUDWidget* HUDWidget = nullptr;
	};
}

TEST_F(FCombatHUDTest, TheCrosshairTellsContentOnlyWhenTheAimComesOnOrLeavesAHurtableEnemyPart)
{
	UCrosshairWidget* Crosshair = CreateWidget<UCrosshairWidget>(Controller, UCrosshairWidget::StaticClass());
	HUDWidget->AddOnScreenThingPointerInstance(Crosshair);
	UCrosshairPointingRecorder* Recorder = NewObject<UCrosshairPointingRecorder>();
	Crosshair->OnEnemyPointingUpdated.AddDynamic(Recorder, &UCrosshairPointingRecorder::Heard);
	// The player needs a gun because its damage mask takes part in the test, as the
	// AcceptedDamageTarget case below shows.
	Player->CurrentGun = World->SpawnActor<AHubTestGun>();
	AEnemyBase* Enemy = SpawnEnemy(FVector(500.f, 0.f, 0.f));
	AimAt(Enemy);
	Crosshair->Update(0.016f);
	EXPECT_EQ(Recorder->Changes, TArray<bool>({true})) << "on a live enemy";
	Crosshair->Update(0.016f);
	EXPECT_EQ(Recorder->Changes, TArray<bool>({true})) << "staying there tells nothing";
	AimAt(nullptr);
	Crosshair->Update(0.016f);
	EXPECT_EQ(Recorder->Changes, TArray<bool>({true, false})) << "off it";

	// One reason why an enemy under the aim does not count, with the change to its health
	// component that brings it about.
	struct FCase
	{
		const TCHAR* What;
		TFunction<void(UHealthComponent&)> Arrange;
	};
	const FCase NotHurtable[] = {
		{TEXT("invulnerable"), [](UHealthComponent& Health) { Health.SetInvulnerabilityTime(10.f, -1); }},
		{TEXT("a part its health does not count"), [this](UHealthComponent& Health) {
			 // The set gets the player's capsule, so it is not empty yet lacks the enemy's root
			 // part, which is the part AimAt hits.
			 const FProperty* Parts = UHealthComponent::StaticClass()->FindPropertyByName(TEXT("OwnerVulnerableComponents"));
			 // ASSERT leaves only this lambda, and compiles here because the lambda returns void.
			 ASSERT_NE(Parts, nullptr);
			 // ContainerPtrToValuePtr does not check the type, so the set type written here must
			 // match the property's declaration.
			 Parts->ContainerPtrToValuePtr<TSet<UPrimitiveComponent*>>(&Health)->Add(static_cast<UPrimitiveComponent*>(Player->GetCapsuleComponent()));
		 }},
		{TEXT("a gun whose mask it does not take"), [](UHealthComponent& Health) { Health.AcceptedDamageTarget = 0; }},
		{TEXT("dead"), [](UHealthComponent& Health) { Health.bIsAlive = false; }},
	};
	for (const FCase& Case : NotHurtable)
	{
		// Each case gets a fresh enemy, so no earlier arrangement carries over. They share one
		// spawn point, which does not matter because AimAt names its target.
		AEnemyBase* Other = SpawnEnemy(FVector(500.f, 0.f, 0.f));
		Case.Arrange(*Other->GetHealthComponent());
		AimAt(Other);
		Crosshair->Update(0.016f);
		EXPECT_FALSE(Crosshair->IsPointingEnemy()) << Case.What;
	}
	// The crosshair was already off an enemy before the loop, so the list must not grow; one wrong
	// hit would have made it {true, false, true}.
	EXPECT_EQ(Recorder->Changes, TArray<bool>({true, false})) << "none of them counted as pointing";
	EXPECT_EQ(Crosshair->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);

	const FGameplayTag Off = FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_HUD_CrosshairOff);
	Player->GetAbilitySystemComponent()->AddLooseGameplayTag(Off);
	// Visibility is worked out in Update, so adding or removing the tag shows after the next call.
	Crosshair->Update(0.016f);
	EXPECT_EQ(Crosshair->GetVisibility(), ESlateVisibility::Collapsed) << "the tag switches it off";
	Player->GetAbilitySystemComponent()->RemoveLooseGameplayTag(Off);
	Crosshair->Update(0.016f);
	EXPECT_EQ(Crosshair->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
}

TEST_F(FCombatHUDTest, AfterALockOnTheCrosshairGoesBackToTheCentrePlusTheOffsetNotTheLastAimPoint)
{
	UCrosshairWidget* Crosshair = CreateWidget<UCrosshairWidget>(Controller, UCrosshairWidget::StaticClass());
	HUDWidget->AddOnScreenThingPointerInstance(Crosshair);
	AEnemyBase* Enemy = SpawnEnemy(FVector(500.f, 0.f, 0.f));
	ULockOnTargetComponent* Target = NewObject<ULockOnTargetComponent>(Enemy);
	const FObjectProperty* LockOn = CastField<FObjectProperty>(ULockOnComponent::StaticClass()->FindPropertyByName(TEXT("LockOnTarget")));
	ASSERT_NE(LockOn, nullptr);
	ASSERT_NE(Player->LockOnComponent, nullptr);
	// The target is written by reflection, so none of the component's own lock-on steps run; the
	// crosshair sees just the changed pointer.
	LockOn->SetObjectPropertyValue_InContainer(Player->LockOnComponent, Target);
	Crosshair->Update(0.016f);
	EXPECT_TRUE(Crosshair->bFollowTarget) << "locked on: it follows the aim point";
	EXPECT_EQ(Crosshair->TargetPoint, Player->GetAimingTraceEndLocation());
	UCanvasPanelSlot* Slot = Crosshair->GetCanvasSlot();
	ASSERT_NE(Slot, nullptr);
	// Moves the anchors well off centre by hand. Without this, the check below could pass on a
	// slot that had stayed in the middle all along.
	Slot->SetAnchors(FAnchors(0.9f, 0.1f, 0.9f, 0.1f));
	LockOn->SetObjectPropertyValue_InContainer(Player->LockOnComponent, nullptr);
	Crosshair->Update(0.016f);
	EXPECT_FALSE(Crosshair->bFollowTarget);
	const FVector2D Offset = Player->GetCrosshairOffset();
	// Equal minimum and maximum make a point anchor, in fractions of the canvas: an offset of (0,
	// -0.1) would give (0.5, 0.4). With the position at zero, the anchor alone places the
	// crosshair.
	EXPECT_EQ(Slot->GetAnchors().Minimum, FVector2D(0.5f + Offset.X, 0.5f + Offset.Y));
	EXPECT_EQ(Slot->GetAnchors().Maximum, FVector2D(0.5f + Offset.X, 0.5f + Offset.Y));
	EXPECT_EQ(Slot->GetPosition(), FVector2D::ZeroVector);
}

TEST_F(FCombatHUDTest, ArrowsPointAtEnemiesOutOfViewAndTheSpareOnesHide)
{
	UTestEnemyIndicator* Indicator = CreateWidget<UTestEnemyIndicator>(Controller, UTestEnemyIndicator::StaticClass());
	HUDWidget->Content->AddChildToCanvas(Indicator);
	Indicator->SetupPlayer(Player);
	FVector Camera;
	FRotator View;
	// Enemies are placed relative to the real camera, so the test does not depend on where the
	// player's view starts.
	Player->GetCameraTransform(Camera, View);
	const FVector Forward = View.Vector();
	const FVector Right = FRotationMatrix(View).GetScaledAxis(EAxis::Y);
	// Behind and to the left; in view; behind to the right; too far; not flagged.
	AEnemyBase* BehindLeft = SpawnEnemy(Camera - Forward * 600.f - Right * 400.f);
	SpawnEnemy(Camera + Forward * 800.f);
	AEnemyBase* BehindRight = SpawnEnemy(Camera - Forward * 600.f + Right * 400.f);
	SpawnEnemy(Camera - Forward * 5000.f);
	// Nearer than both enemies that get an arrow, so the cleared flag is what keeps it out.
	SpawnEnemy(Camera - Forward * 300.f, false);
	Indicator->RunFrame(0.016f);
	const TArray<UEnemyPointerWidget*>& Arrows = Indicator->GetEnemyPointers();
	// Fatal, because the lines below index both arrows.
	ASSERT_EQ(Arrows.Num(), 2) << "one arrow each for the two near ones out of view, the template first";
	EXPECT_LT(Arrows[0]->GetRenderTransform().Translation.X, 0.f) << "behind and left: on the left";
	EXPECT_GT(Arrows[1]->GetRenderTransform().Translation.X, 0.f) << "behind and right: on the right";
	EXPECT_EQ(Arrows[0]->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_FLOAT_EQ(Arrows[0]->GetRenderTransform().Scale.X, 1.f) << "not attacking: no pulse";

	BehindRight->Destroy();
	// The one enemy left crosses from left to right, so arrow 0 must change sign while arrow 1 has
	// nothing to point at.
	BehindLeft->SetActorLocation(Camera - Forward * 600.f + Right * 400.f);
	Indicator->RunFrame(0.016f);
	EXPECT_EQ(Arrows.Num(), 2) << "the pool never shrinks";
	EXPECT_GT(Arrows[0]->GetRenderTransform().Translation.X, 0.f) << "arrow 0 moves with its enemy";
	EXPECT_EQ(Arrows[1]->GetVisibility(), ESlateVisibility::Hidden) << "the spare arrow hides";

	// The tweakable belongs to a registry shared by the whole process, so the test turns it back
	// on at the end. Value is untyped, and the casts below rely on it holding a bool.
	FZRNTweakable* Enabled = FZRNTweakableRegistry::FindTweakable(TEXT("corvain__hud__enemy_indicator__enabled"));
	ASSERT_NE(Enabled, nullptr);
	*static_cast<bool*>(Enabled->Value) = false;
	const FVector2D Before = Arrows[0]->GetRenderTransform().Translation;
	// Back to the left: a live indicator would turn arrow 0's X negative, so an unchanged
	// translation shows that the frame did nothing.
	BehindLeft->SetActorLocation(Camera - Forward * 600.f - Right * 400.f);
	Indicator->RunFrame(0.016f);
	EXPECT_EQ(Arrows[0]->GetRenderTransform().Translation, Before) << "switched off: the arrows keep their last state";
	EXPECT_EQ(Arrows[0]->GetVisibility(), ESlateVisibility::HitTestInvisible);
	*static_cast<bool*>(Enabled->Value) = true;
}

TEST_F(FCombatHUDTest, TheCrosshairsAskEveryFrameDrawsNoRandomNumberWhileNoModifierNamesIt)
{
	UCrosshairWidget* Crosshair = CreateWidget<UCrosshairWidget>(Controller, UCrosshairWidget::StaticClass());
	HUDWidget->AddOnScreenThingPointerInstance(Crosshair);
	FMath::RandInit(11);
	// Takes the first number of the seeded stream, then seeds again so that the updates start from
	// the same point. If one of the five frames drew a number, the last Rand() would return a
	// later one.
	const int32 Expected = FMath::Rand();
	FMath::RandInit(11);
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		Crosshair->Update(0.016f);
	}
	// Shows that the updates did settle the visibility, so the unchanged stream does not come from
	// a crosshair that was switched off.
	EXPECT_EQ(Crosshair->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(FMath::Rand(), Expected) << "the shared stream, which level generation also reads, did not move";
}
