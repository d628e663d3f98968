/*
 * Rates a hook-shot target for the local player and keeps its HUD marker in step with the result.
 * CalcScore makes sure the marker exists, has ScoreFor run its tests and then shows the resulting
 * status on the marker. ScoreFor goes from Hidden through Visible to Usable as tests pass, so the
 * status tells how far a target got even when the score says it is no candidate. The marker is
 * created on becoming interactable or at the first scoring that can do so, and is removed on
 * becoming uninteractable or on deactivation.
 */
#include "Game/Components/HookShotTargetComponent.h"

#include "Components/ArrowComponent.h"
#include "Components/CanvasPanelSlot.h"
#include "CorvainGameplayStatics.h"
#include "Engine/ActorRenderTime.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTweakables.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "MathUtil.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/CorvainHUD.h"
#include "UI/HookShotWidget.h"

namespace
{
	const FName HookShotTraceTag(TEXT("HookShotTrace"));
	const FName InjuredCycleFlag(TEXT("SW_ShouldBeInjured"));
	constexpr float RenderTolerance = 0.4f;
}

UHookShotTargetComponent::UHookShotTargetComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	// Twice the default reach.
	SphereRadius = 14600.f;
	// A query volume: it overlaps what enters it and blocks nothing.
	SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	// Overwrites the response to every channel, so it has to come before the single-channel
	// exceptions below.
	SetCollisionResponseToAllChannels(ECR_Overlap);
	// The scoring's traces and the views pass through it.
	SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
	SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Ignore);
	SetCollisionResponseToChannel(ECC_GameTraceChannel8, ECR_Ignore);
}

FVector UHookShotTargetComponent::GetLandingLocation() const
{
	// Without a valid landing arrow the player lands at the component itself.
	return IsValid(LandingArrowComponent) ? LandingArrowComponent->GetComponentLocation() : GetComponentLocation();
}

void UHookShotTargetComponent::SetArrowComponents(UArrowComponent* OrientationArrow, UArrowComponent* LandingArrow)
{
	OrientationArrowComponent = OrientationArrow;
	LandingArrowComponent = LandingArrow;
}

// A target without a marker is never a candidate: if the widget can't be created yet, the status
// stays Hidden and the next call tries again. An invalid controller leaves Player null, which
// ScoreFor also reports as Hidden.
float UHookShotTargetComponent::CalcScore(ACorvainPlayerController* Controller, const FVector& PlayerLocation, const FVector& ViewLocation, const FVector& ViewDirection, float Unused)
{
	if (HookShotAdornmentWidget == nullptr && IsValid(Controller))
	{
		TrySetupAdornmentWidget(Controller);
	}
	if (HookShotAdornmentWidget == nullptr)
	{
		LastStatus = EHookShotTargetStatus::Hidden;
		return NoCandidateScore;
	}
	const APlayerCharacter* Player = IsValid(Controller) ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	const float Score = ScoreFor(Player, PlayerLocation, ViewLocation, ViewDirection, LastStatus);
	UpdateAdornmentWidget(LastStatus);
	return Score;
}

// Dereferences the widget unchecked, so call it only once the widget exists. Visible and Hidden
// both count as out of range (-1); only Usable gives 1.
void UHookShotTargetComponent::UpdateAdornmentWidget(EHookShotTargetStatus Status)
{
	HookShotAdornmentWidget->TargetPoint = GetInteractLocation();
	HookShotAdornmentWidget->SetAdornmentVisible(Status != EHookShotTargetStatus::Hidden);
	HookShotAdornmentWidget->SetInRange(Status == EHookShotTargetStatus::Usable ? 1 : -1);
}

// Needs a local player controller whose HUD widget already exists. The result says whether a
// marker is present afterwards, not whether this call made one. It doesn't look for an existing
// marker before adding, so callers test for null first.
bool UHookShotTargetComponent::TrySetupAdornmentWidget(AController* Controller)
{
	const APlayerController* PlayerController = Cast<APlayerController>(Controller);
	const ACorvainHUD* HUD = IsValid(PlayerController) && PlayerController->IsLocalPlayerController() ? PlayerController->GetHUD<ACorvainHUD>() : nullptr;
	if (HookShotWidgetClass.Get() == nullptr || !IsValid(HUD) || HUD->HUDWidget == nullptr)
	{
		return HookShotAdornmentWidget != nullptr;
	}
	UHookShotWidget* Widget = Cast<UHookShotWidget>(UActorAdornmentManagerComponent::AddActorAdornmentByClass(GetOwner(), HookShotWidgetClass.Get()));
	if (Widget != nullptr)
	{
		HookShotAdornmentWidget = Widget;
		Widget->SetAdornmentVisible(false);
		Widget->TargetPoint = GetInteractLocation();
		Widget->HookShotTarget = this;
		if (UCanvasPanelSlot* Slot = Widget->GetCanvasSlot())
		{
			Slot->SetAnchors(FAnchors(0.5f, 0.5f));
			Slot->SetAlignment(FVector2D(0.5f, 0.5f));
		}
	}
	return HookShotAdornmentWidget != nullptr;
}

void UHookShotTargetComponent::RemoveHookShotAdornmentWidget()
{
	if (HookShotAdornmentWidget != nullptr)
	{
		// Removal goes by widget class on the owning actor, not by instance.
		UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(GetOwner(), HookShotAdornmentWidget->GetClass());
	}
	HookShotAdornmentWidget = nullptr;
}

void UHookShotTargetComponent::GainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	Super::GainFocus_Implementation(InteractingController);
	if (HookShotAdornmentWidget != nullptr)
	{
		HookShotAdornmentWidget->OnInteractableGainFocus();
	}
}

void UHookShotTargetComponent::LoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	Super::LoseFocus_Implementation(InteractingController);
	if (HookShotAdornmentWidget != nullptr)
	{
		HookShotAdornmentWidget->OnInteractableLoseFocus();
	}
}

void UHookShotTargetComponent::BecomeInteractable_Implementation(AController* InteractingController)
{
	if (HookShotAdornmentWidget == nullptr)
	{
		TrySetupAdornmentWidget(InteractingController);
	}
	Super::BecomeInteractable_Implementation(InteractingController);
}

void UHookShotTargetComponent::BecomeUninteractable_Implementation(AController* InteractingController)
{
	RemoveHookShotAdornmentWidget();
	Super::BecomeUninteractable_Implementation(InteractingController);
}

void UHookShotTargetComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	// Checked again after the base call, so the marker goes only when the component really changed
	// from active to inactive.
	if (bWasActive && !IsActive())
	{
		RemoveHookShotAdornmentWidget();
	}
}

float UHookShotTargetComponent::ScoreFor(const APlayerCharacter* Player, const FVector& PlayerLocation, const FVector& ViewLocation, const FVector& ViewDirection,
	EHookShotTargetStatus& OutStatus)
{
	// Line traces made by this call: 0 after an early exit, 2 at most.
	LastTraceCount = 0;
	OutStatus = EHookShotTargetStatus::Hidden;
	if (!IsValid(Player) || !IsActive() || !bIsHookShotAllowed)
	{
		return NoCandidateScore;
	}
	const UHookShotAbilityComponent* HookShot = Player->HookShotAbilityComponent;
	if (HookShot->GetHookShotLevel() < RequiredHookShotLevel)
	{
		return NoCandidateScore;
	}
	const FVector Location = GetComponentLocation();
	const float Distance = FVector::Dist(Location, PlayerLocation);
	const FVector Scale = GetComponentScale();
	const float MinScale = FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
	// The smallest axis scale sets the limit: radius 14600 at scale (1, 1, 0.5) gives 0.9 * 14600
	// * 0.5 = 6570. Beyond it the target is Hidden, while exceeding MaxDistance further down still
	// leaves it Visible.
	if (Distance > 0.9f * SphereRadius * MinScale)
	{
		return NoCandidateScore;
	}
	if (MaxAngleFromFront > 0.f)
	{
		const FVector Front = IsValid(OrientationArrowComponent) ? OrientationArrowComponent->GetForwardVector() : GetForwardVector();
		const FVector ToTarget = (Location - PlayerLocation).Rotation().Vector();
		// The measure is linear in the cosine, not in degrees: 0 when the player-to-target
		// direction matches the front, 90 at 60 degrees off, 180 at 90 degrees and 360 when
		// opposed. A limit of 0 or less turns the test off.
		if ((1.f - FVector::DotProduct(Front, ToTarget)) * 180.f > MaxAngleFromFront)
		{
			return NoCandidateScore;
		}
	}
	AActor* OwnerActor = GetOwner();
	// Comes before the traces, so an owner that wasn't drawn recently costs none.
	if (!ActorRenderTime::WasRecentlyRendered(OwnerActor, RenderTolerance))
	{
		return NoCandidateScore;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return NoCandidateScore;
	}
	FCollisionQueryParams Params(HookShotTraceTag, false, OwnerActor);
	if (HookShotTweakables::UsesLosCheck.Get())
	{
		FVector CameraLocation;
		FRotator CameraRotation;
		Player->GetCameraTransform(CameraLocation, CameraRotation);
		const ECollisionChannel Channel = HookShotTweakables::UsesLosCheckWallTrace.Get() ? ECC_GameTraceChannel8 : ECC_GameTraceChannel4;
		++LastTraceCount;
		if (World->LineTraceTestByChannel(CameraLocation, Location, Channel, Params))
		{
			return NoCandidateScore;
		}
	}
	// From here on a failed test leaves the marker shown, but as out of range.
	OutStatus = EHookShotTargetStatus::Visible;
	if (Distance > MaxDistance || (!bAllowBetweenRooms && !IsTargetInSameRoom(PlayerLocation, Location)))
	{
		return NoCandidateScore;
	}
	if (HookShotTweakables::OverrideTraceToAimTrace.Get())
	{
		ObstructionTraceChannel = ECC_GameTraceChannel4;
	}
	++LastTraceCount;
	if (IsBlockedFrom(PlayerLocation))
	{
		return NoCandidateScore;
	}
	// Set before the view angle test, so a target outside the aiming cone still shows as in range
	// though it is no candidate.
	OutStatus = EHookShotTargetStatus::Usable;
	const FVector ToTarget = (Location - ViewLocation).GetSafeNormal();
	// Rounding can push the dot product just past 1, where Acos is undefined, hence the clamp. The
	// factor turns radians into degrees.
	const float Angle = FMath::Acos(FMath::Clamp(FVector::DotProduct(ViewDirection, ToTarget), -1.f, 1.f)) * 57.2957764f;
	if (Angle > MaxAngleHookShot)
	{
		return NoCandidateScore;
	}
	// Nearer and better centred targets score higher. At the edge of the cone the distance counts
	// one and a half times, so 1000 units weigh as 1500.
	const float Inflated = UMathUtil::MapFloatRange(Angle / MaxAngleHookShot, 0.1f, 1.f, Distance, 1.5f * Distance);
	return 1.f / FMath::Max(Inflated, NoCandidateScore);
}

bool UHookShotTargetComponent::IsBlockedFrom(const FVector& PlayerLocation) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return true;
	}
	// Reads the override itself, so the answer doesn't depend on ScoreFor having stored the
	// channel first.
	const ECollisionChannel Channel = HookShotTweakables::OverrideTraceToAimTrace.Get() ? ECC_GameTraceChannel4 : ObstructionTraceChannel.GetValue();
	const FCollisionQueryParams Params(HookShotTraceTag, false, GetOwner());
	// The cycle flag blocks the target even when the line is clear.
	return World->LineTraceTestByChannel(PlayerLocation, GetComponentLocation(), Channel, Params) || UCorvainGameplayStatics::HasCycleFlag(this, InjuredCycleFlag);
}

bool UHookShotTargetComponent::IsTargetInSameRoom(const FVector& PlayerLocation, const FVector& TargetLocation) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::Get(this) != nullptr ? UBiomeManager::GetCurrentBiomeMap(this) : nullptr;
	if (Map == nullptr)
	{
		// Without a biome manager or a current map there are no rooms to compare, so the room test
		// passes.
		return true;
	}
	const int32 TargetRoom = Map->GetPositionRoomIndex(TargetLocation, -1);
	const int32 PlayerRoom = Map->GetPositionRoomIndex(PlayerLocation, TargetRoom);
	// A player in no known room (-1) passes. Player 3 and target 5 fails, player -1 and target 5
	// passes, player 3 and target -1 fails.
	return !(PlayerRoom != TargetRoom && PlayerRoom != -1);
}
