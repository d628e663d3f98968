/*
 * Applies a sanity condition's effects to the actor that owns it and takes them back when the
 * condition ends. BeginPlay adds the damage modifier and, for a locally controlled player, the
 * minimap requests, and remembers the changed objects in weak pointers. EndPlay reverses the
 * changes on those same objects if they still exist. In between, direction and percentage changes
 * are passed on to Blueprint events.
 */
#include "Game/Progression/SanityState.h"

#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapPainter.h"

void ASanityState::BeginPlay()
{
	// Ownership and name are set before Super::BeginPlay so that code run from there can read
	// them. StateIndex must be set by then: 2 gives "SanityState(2)".
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	bLocalPlayerOwner = IsValid(Player) && Player->IsLocallyControlled();
	StateName = FName(*FString::Printf(TEXT("SanityState(%d)"), StateIndex));
	Super::BeginPlay();
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	if (Character != nullptr)
	{
		UHealthComponent* Health = Character->GetHealthComponent();
		Health->DamageModifierPercent += DamageReceivedModifierPercent;
		ModifiedHealth = Health;
	}
	if (!bLocalPlayerOwner)
	{
		return;
	}
	if (AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this))
	{
		ModifyMinimapRequests(*Painter, true);
		RequestedPainter = Painter;
	}
	SendStateChangedAnalytics();
}

void ASanityState::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The property is read again here, so it must keep its BeginPlay value: 20 added and 20
	// subtracted leaves other contributions to the sum intact.
	if (UHealthComponent* Health = ModifiedHealth.Get())
	{
		Health->DamageModifierPercent -= DamageReceivedModifierPercent;
	}
	ModifiedHealth.Reset();
	if (AMinimapPainter* Painter = RequestedPainter.Get())
	{
		ModifyMinimapRequests(*Painter, false);
	}
	RequestedPainter.Reset();
	Super::EndPlay(EndPlayReason);
}

void ASanityState::ModifyMinimapRequests(AMinimapPainter& Painter, bool bAdd) const
{
	for (const EMinimapObjectType Type : HiddenMinimapObjectTypes)
	{
		Painter.ModifyHiddenTypeRequest(Type, bAdd);
	}
	for (const EMinimapObjectType Type : CurrentRoomOnlyMinimapObjectTypes)
	{
		Painter.ModifyCurrentRoomVisibleOnlyTypeRequest(Type, bAdd);
	}
}

void ASanityState::SendStateChangedAnalytics() const
{
	const AActor* Owner = GetOwner();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	FString RoomName;
	FVector RoomPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Owner, Player != nullptr ? Player->GetCurrentRoomIndex() : -1, RoomName, RoomPosition);
	const FVector WorldPosition = Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector;
	SendAnalyticsEvent(TEXT("sanity_state_changed"), TEXT("state_index"), StateIndex, TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition),
		TEXT("level"), RoomName, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
}

void ASanityState::SetSanityDirection(bool bDepleted)
{
	// At 0 nothing has begun, so nothing is ended. BP_EndSanity still sees the old direction and
	// BP_BeginSanity the new one; repeating a direction ends and begins it again.
	if (StateDirection != 0.f)
	{
		BP_EndSanity();
	}
	StateDirection = bDepleted ? -1.f : 1.f;
	BP_BeginSanity();
}

void ASanityState::NotifySanityChanged(float Percentage)
{
	BP_SanityChanged(Percentage);
}

UPlayerSanityComponent* ASanityState::GetPlayerSanity() const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	return Player != nullptr ? Player->PlayerSanity : nullptr;
}

int32 ASanityState::GetEventCount(int32 DirectionCount) const
{
	if (DirectionCount < 0)
	{
		return GetNegativeEventCount();
	}
	if (DirectionCount > 0)
	{
		return GetPositiveEventCount();
	}
	return GetNegativeEventCount() + GetPositiveEventCount();
}

// The sign tells whether the asked number was reached: -3 with 2 negative events gives -1, one
// short; 3 with 5 positive events gives 2, two to spare.
int32 ASanityState::CompareEventCount(int32 DirectionCount) const
{
	const int32 Negative = GetNegativeEventCount();
	const int32 Positive = GetPositiveEventCount();
	if (DirectionCount < 0)
	{
		return Negative + DirectionCount;
	}
	if (DirectionCount > 0)
	{
		return Positive - DirectionCount;
	}
	return Positive + Negative;
}
