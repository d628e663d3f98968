/*
 * Builds a hook-shot anchor and keeps its minimap marker off until the local player's inventory
 * reports that the hook shot is enabled. The constructor wires the arrows into the target
 * component, BeginPlay subscribes to the inventory, and the handler switches the marker's
 * visibility mode. The placement check is separate and changes nothing on the actor.
 */
#include "Game/LevelObjects/HookShotTarget.h"

#include "CollisionQueryParams.h"
#include "Components/ArrowComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapObject.h"

AHookShotTarget::AHookShotTarget()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	HookShotTargetComponent = CreateDefaultSubobject<UHookShotTargetComponent>(TEXT("HookshotTarget"));
	HookShotTargetComponent->SetupAttachment(RootComponent);
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	MinimapObject->ObjectType = EMinimapObjectType::HookshotTarget;
	MinimapObject->bIconIsStatic = true;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	OrientationArrowComponent = CreateDefaultSubobject<UArrowComponent>(TEXT("OrientationArrow"));
	OrientationArrowComponent->SetupAttachment(HookShotTargetComponent);
	LandingArrowComponent = CreateDefaultSubobject<UArrowComponent>(TEXT("PlayerLandingArrow"));
	LandingArrowComponent->SetupAttachment(HookShotTargetComponent);
	// The arrows must exist before this call, which hands them to the target component.
	HookShotTargetComponent->SetArrowComponents(OrientationArrowComponent, LandingArrowComponent);
}

void AHookShotTarget::BeginPlay()
{
	Super::BeginPlay();
	APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (Player != nullptr)
	{
		Player->Inventory->OnHookShotEnabled.AddUniqueDynamic(this, &AHookShotTarget::PlayerHookshotEnabled);
	}
}

void AHookShotTarget::PlayerHookshotEnabled(bool bDuringGameplay)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
}

bool AHookShotTarget::IsValidPlacement(FHitResult& OutHitResult, FString& OutWarning) const
{
	if (GetWorld() == nullptr)
	{
		OutHitResult = FHitResult();
		OutWarning = FString::Printf(TEXT("Warning: HookShotTarget '%s' Placement could not be validated as GetWorld() was null"), *GetName());
		return false;
	}
	// The trace runs toward the anchor: at (0,0,100) facing +X it goes from (-50,0,100) to
	// (0,0,100).
	const FVector Anchor = HookShotTargetComponent->GetComponentLocation();
	const FVector Forward = HookShotTargetComponent->GetForwardVector();
	// Simple collision only, and this actor is ignored so that its own components can't count as
	// the obstruction.
	FCollisionQueryParams Params(TEXT("HookShotIsValidPlacementTrace"), false, this);
	const bool bHit = GetWorld()->LineTraceSingleByChannel(OutHitResult, Anchor - Forward * PlacementTraceLength, Anchor, HookShotTargetComponent->ObstructionTraceChannel, Params);
	const AActor* Blocking = OutHitResult.GetActor();
	// The text is written on success too, so callers must go by the return value and not by
	// whether the warning is empty.
	OutWarning = FString::Printf(TEXT("Warning: HookShotTarget '%s' has '%s' blocking Player collisions in front of it, and Hookshotting will most likely fail."), *GetName(),
		Blocking != nullptr ? *Blocking->GetName() : TEXT("None"));
	return !bHit && !OutHitResult.bStartPenetrating;
}
