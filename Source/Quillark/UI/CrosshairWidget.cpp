/*
 * Works out on each update whether the player's aim rests on a hurtable enemy, and where and
 * whether the crosshair shows. Update handles the lock-on first, then tests the player's aiming
 * trace against the current gun, then sets the visibility. While locked on, it only supplies
 * TargetPoint and bFollowTarget for the base class.
 */
#include "UI/CrosshairWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/PanelSlot.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/PlayerController.h"

UCrosshairWidget::UCrosshairWidget()
{
	// The pass neither places nor hides it unless it follows a lock-on; it shows itself.
	bFollowTarget = false;
	bAutoManageVisibility = false;
}

void UCrosshairWidget::Update_Implementation(float DeltaTime)
{
	const bool bWasPointing = bIsPointingEnemy;
	const bool bWasWithinRange = bIsWithinShootingRange;
	// Cleared first, so an update without a valid player pawn leaves both false.
	bIsPointingEnemy = false;
	bIsWithinShootingRange = false;
	const APlayerController* Controller = GetOwningPlayer();
	const APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->AcknowledgedPawn) : nullptr;
	if (IsValid(Player))
	{
		UpdateLockOn(*Player);
		EnemyDistanceFromShootingRange = 1.f;
		if (IsAimOnHurtableEnemy(*Player))
		{
			bIsPointingEnemy = true;
			bIsWithinShootingRange = true;
			EnemyDistanceFromShootingRange = 0.f;
		}
		if (bIsPointingEnemy != bWasPointing || (bIsPointingEnemy && bIsWithinShootingRange != bWasWithinRange))
		{
			UpdatePointingEnemy(bIsPointingEnemy, bIsWithinShootingRange);
			OnEnemyPointingUpdated.Broadcast(this);
		}
	}
	// SelfHitTestInvisible keeps the crosshair itself from catching the pointer, and Collapsed
	// takes no layout space.
	const ESlateVisibility Wanted = ShouldBeVisible() ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
	if (GetVisibility() != Wanted)
	{
		SetVisibility(Wanted);
	}
}

void UCrosshairWidget::UpdateLockOn(const APlayerCharacter& Player)
{
	if (Player.IsLockedOnToTarget())
	{
		bFollowTarget = true;
		TargetPoint = Player.GetAimingTraceEndLocation();
		return;
	}
	UCanvasPanelSlot* CanvasSlot = GetCanvasSlot();
	// A flag still set here means the lock-on has just ended, so the slot is put back once and not
	// on every update.
	if (bFollowTarget && IsValid(CanvasSlot))
	{
		const FVector2D Offset = Player.GetCrosshairOffset();
		// Anchors are fractions of the parent: an offset of (0, -0.1) gives (0.5, 0.4), a little
		// above the centre. Equal minimum and maximum make a point anchor, so the middle alignment
		// and zero position centre the widget on it.
		const FVector2D Anchor(0.5f + Offset.X, 0.5f + Offset.Y);
		{
			FSlotOverrideInvalidateReasonPaintOnlyScoped PaintOnly;
			CanvasSlot->SetAnchors(FAnchors(Anchor.X, Anchor.Y, Anchor.X, Anchor.Y));
		}
		CanvasSlot->SetAlignment(FVector2D(0.5f, 0.5f));
		CanvasSlot->SetPosition(FVector2D::ZeroVector);
	}
	bFollowTarget = false;
}

bool UCrosshairWidget::IsAimOnHurtableEnemy(const APlayerCharacter& Player)
{
	const APlayerGun* Gun = Player.CurrentGun;
	const FHitResult& Hit = Player.AimingTraceHit;
	const AActor* HitActor = Hit.GetActor();
	if (!IsValid(Gun) || !Hit.bBlockingHit || !IsValid(HitActor))
	{
		return false;
	}
	const UHealthComponent* Health = HitActor->FindComponentByClass<UHealthComponent>();
	// The damage targets are bit masks and one shared bit is enough: 6 and 2 match, 4 and 2 do
	// not.
	return IsValid(Health) && Health->IsAlive() && !Health->IsInvulnerable(-1) && Health->IsVulnerableComponent(Hit.GetComponent()) && Health->ShouldShowAsHostileThreat()
		&& (Gun->GetDamageTarget() & Health->AcceptedDamageTarget) != 0;
}

bool UCrosshairWidget::ShouldBeVisible_Implementation() const
{
	const APlayerController* Controller = GetOwningPlayer();
	const APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->AcknowledgedPawn) : nullptr;
	return IsValid(Player) && !Player->IsCrosshairHidden();
}

UWidget* UCrosshairWidget::GetRootWidget()
{
	return WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr;
}
