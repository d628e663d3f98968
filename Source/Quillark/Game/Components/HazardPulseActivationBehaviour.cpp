/*
 * Turns game time into a position within a repeating cycle on each tick, and switches the owner
 * hazard when that position calls for another state than the hazard has. BeginPlay ties the
 * component to the hazard's disabled event; each enabling restarts the clock and the initial
 * delay, and each disabling stops the tick.
 */
#include "Game/Components/HazardPulseActivationBehaviour.h"

#include "Engine/World.h"
#include "Game/Damage/HazardBase.h"
#include "Kismet/KismetSystemLibrary.h"

#include <cmath>

namespace
{
	// Keeps the phase positive for shifts below 100 s; the modulo below keeps it so for any.
	constexpr double PhaseOffset = 100.0;
}

UHazardPulseActivationBehaviour::UHazardPulseActivationBehaviour()
{
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UHazardPulseActivationBehaviour::BeginPlay()
{
	Super::BeginPlay();
	InitializePulser();
}

void UHazardPulseActivationBehaviour::InitializePulser()
{
	AHazardBase* Hazard = GetOwnerHazard();
	if (Hazard == nullptr || GetWorld() == nullptr)
	{
		return;
	}
	Restart();
	Hazard->OnHazardDisabledStateChanged.AddUniqueDynamic(this, &UHazardPulseActivationBehaviour::OnDisabledStateChanged);
	// The event reports later changes only, so the current state is passed in by hand; a hazard
	// that begins disabled would otherwise keep pulsing.
	OnDisabledStateChanged(Hazard->IsHazardDisabled());
}

void UHazardPulseActivationBehaviour::Restart()
{
	PhaseStartTime = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.0;
	bInInitialDelay = InitialDelay > 0.f;
}

void UHazardPulseActivationBehaviour::OnDisabledStateChanged(bool bNewDisabledState)
{
	if (!bNewDisabledState)
	{
		Restart();
	}
	SetComponentTickEnabled(!bNewDisabledState);
}

float UHazardPulseActivationBehaviour::GetCurrentPhasePosition() const
{
	if (!(PulseInterval > 0.f))
	{
		return 0.f;
	}
	const double Start = PulseSyncMode == EPulseSyncMode::GloballySynced ? 0.0 : PhaseStartTime;
	const double Now = UKismetSystemLibrary::GetGameTimeInSeconds(GetOwner());
	// Forward makes the cycle start later. With interval 4, delay 1 and 1.5 s since the start: 1.5
	// + 100 - 1 = 100.5, modulo 4 is 0.5, position 0.125.
	const double Shift = PulsePhaseDirection == EPulsePhaseDirection::Forward ? -PulseInitialDelay : PulseInitialDelay;
	double Phase = std::fmod(Now - Start + PhaseOffset + Shift, static_cast<double>(PulseInterval));
	// fmod keeps the sign of its input, so -1 of 4 becomes 3.
	if (Phase < 0.0)
	{
		Phase += PulseInterval;
	}
	return static_cast<float>(Phase / PulseInterval);
}

void UHazardPulseActivationBehaviour::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const double Now = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.0;
	if (bInInitialDelay && Now - PhaseStartTime >= InitialDelay)
	{
		// The cycle starts from here.
		PhaseStartTime = Now;
		bInInitialDelay = false;
	}
	const bool bAlwaysOn = !(PulseInterval > 0.f);
	const float Phase = GetCurrentPhasePosition();
	// Length 1 of interval 4 is on below 0.25. bAlwaysOn is tested first, which avoids dividing by
	// a zero interval.
	const bool bShouldBeActive = !bInInitialDelay && (bAlwaysOn || Phase < PulseActiveLength / PulseInterval);
	if (const AHazardBase* Hazard = GetOwnerHazard(); Hazard != nullptr && Hazard->IsHazardActive() != bShouldBeActive)
	{
		SetOwnerHazardActive(bShouldBeActive);
	}
	CurrentPhasePosition = Phase;
}
