/*
 * Feeds the owner's running and skippable state into a skip request on each tick and passes a
 * completed hold on to the cinematic manager. BeginPlay has to run first, because it looks up the
 * manager and creates the request; until then a tick returns early and the getters report zero or
 * false. The getters read the state that the last tick left behind.
 */
#include "Game/Cinematics/CinematicSkipControllerComponent.h"

#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicSkipRequest.h"
#include "GameFramework/PlayerController.h"

namespace
{
	constexpr float SkipTickInterval = 1.f / 30.f;
	constexpr float PromptFadeTime = 0.25f;
}

UCinematicSkipControllerComponent::UCinematicSkipControllerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = SkipTickInterval;
}

// Defined here because destroying the unique pointer needs the complete FCinematicSkipRequest,
// which the header only forward-declares.
UCinematicSkipControllerComponent::~UCinematicSkipControllerComponent() = default;

void UCinematicSkipControllerComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	CinematicManagerComponent = Owner != nullptr ? Owner->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	// SkipDuration is copied here, so later changes to the component's value don't reach the
	// request. An owner that isn't a player controller gives null, and Update then returns false.
	SkipRequest = MakeUnique<FCinematicSkipRequest>(Cast<APlayerController>(Owner), SkipDuration, PromptFadeTime);
}

void UCinematicSkipControllerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!SkipRequest.IsValid())
	{
		return;
	}
	const bool bRunning = IsValid(CinematicManagerComponent) && CinematicManagerComponent->IsCinematicRunning();
	const bool bSkippable = bRunning && CinematicManagerComponent->IsCinematicSkippable();
	// Update also runs without a cinematic, so that the hold resets and the prompt can finish
	// fading.
	if (SkipRequest->Update(DeltaTime, bRunning, bSkippable) && bRunning)
	{
		CinematicManagerComponent->SkipCinematic(false);
	}
}

float UCinematicSkipControllerComponent::GetSkipOpacity() const
{
	return SkipRequest.IsValid() ? SkipRequest->GetSkipOpacity() : 0.f;
}

float UCinematicSkipControllerComponent::GetSkipPercentage() const
{
	return SkipRequest.IsValid() ? SkipRequest->GetSkipPercentage() : 0.f;
}

bool UCinematicSkipControllerComponent::IsSkipActive() const
{
	return SkipRequest.IsValid() && SkipRequest->bSkipHeld;
}

bool UCinematicSkipControllerComponent::IsSkipEnabled() const
{
	return IsValid(CinematicManagerComponent) && CinematicManagerComponent->IsCinematicRunning() && CinematicManagerComponent->IsCinematicSkippable()
		&& !IsSkipTriggered();
}

bool UCinematicSkipControllerComponent::IsSkipTriggered() const
{
	return SkipRequest.IsValid() && SkipRequest->bSkipTriggered;
}
