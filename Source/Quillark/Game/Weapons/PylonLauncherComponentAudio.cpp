// The pylon launcher's audio emitters.
#include "Game/Weapons/PylonLauncherComponent.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "KZWParticleComponent.h"

namespace
{
	// An emitter more than 300 away jumps onto its point, more than 50 away goes halfway.
	constexpr float EmitterJumpDistanceSquared = 90000.f;
	constexpr float EmitterFollowDistanceSquared = 2500.f;
}

bool UPylonLauncherComponent::FindAudioTarget(FVector& OutTarget) const
{
	// Between the local player's camera and the player; without one, where the sound engine's
	// listener is, when it has one.
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this);
	if (!IsValid(Player))
	{
		FAkAudioDevice* Device = FAkAudioDevice::Get();
		const ZRNAudio::FAkZRNAudioDevice* Extension = Device != nullptr ? Device->GetZRNDevice() : nullptr;
		return Extension != nullptr && Extension->GetListenerPosition(OutTarget);
	}
	FVector Camera = Player->RemoteCameraLocation;
	if (Player->IsLocallyControlled())
	{
		FRotator Rotation;
		Player->GetCameraTransform(Camera, Rotation);
	}
	OutTarget = Camera + (Player->GetActorLocation() - Camera) * Audio_TargetLocationPlayerFactor;
	return true;
}

void UPylonLauncherComponent::AddAudioCandidate(TArray<FPylonConnectionAudio, TInlineAllocator<InlineEmitters>>& Candidates,
	const FPylonConnection& Connection, const FVector& A, const FVector& B, const FVector& Target) const
{
	FVector Point = (A + B) * 0.5f;
	const float Deadzone = Audio_DeadzoneSizeAtEndOfConnection;
	if (FVector::DistSquared(A, B) > FMath::Square(2.f * Deadzone))
	{
		// The nearest point to the listener on the beam less its two end zones.
		const FVector Along = B - A;
		const FVector Direction = Along.SizeSquared() < 1e-8f ? FVector::ZeroVector : Along.GetSafeNormal();
		const FVector Start = A + Direction * Deadzone;
		const FVector End = B - Direction * Deadzone;
		Point = FMath::ClosestPointOnSegment(Target, Start, End);
	}
	const float DistanceSquared = FVector::DistSquared(Point, Target);
	if (DistanceSquared > FMath::Square(Audio_ConnectionEmitterMaxDistance))
	{
		return;
	}
	const float SpacingSquared = FMath::Square(Audio_MinConnectionEmitterSpacing);
	if (Candidates.ContainsByPredicate([&Point, SpacingSquared](const FPylonConnectionAudio& Taken) { return FVector::DistSquared(Taken.Location, Point) <= SpacingSquared; }))
	{
		return;
	}
	int32 Position = 0;
	while (Position < Candidates.Num() && Candidates[Position].DistanceSquared < DistanceSquared)
	{
		++Position;
	}
	if (Position >= Audio_MaxConnectionEmitters)
	{
		return;
	}
	FPylonConnectionAudio Candidate;
	Candidate.Location = Point;
	Candidate.DistanceSquared = DistanceSquared;
	Candidate.ConnectionEffect = Connection.ConnectionEffect;
	Candidates.Insert(Candidate, Position);
	if (Candidates.Num() > Audio_MaxConnectionEmitters)
	{
		Candidates.SetNum(FMath::Max(Audio_MaxConnectionEmitters, 0));
	}
}

void UPylonLauncherComponent::AssignEmitters(TArray<FPylonConnectionAudio, TInlineAllocator<InlineEmitters>>& Candidates)
{
	TArray<UAkComponent*, TInlineAllocator<InlineEmitters>> Spares;
	for (const FPylonConnectionAudio& Old : AudioConnections)
	{
		FPylonConnectionAudio* Same = Candidates.FindByPredicate([&Old](const FPylonConnectionAudio& Candidate) { return Candidate.ConnectionEffect == Old.ConnectionEffect; });
		if (Same != nullptr && Same->AkComponent == nullptr)
		{
			Same->AkComponent = Old.AkComponent;
		}
		else if (IsValid(Old.AkComponent))
		{
			Spares.Add(Old.AkComponent);
		}
	}
	for (FPylonConnectionAudio& Candidate : Candidates)
	{
		if (!IsValid(Candidate.AkComponent))
		{
			if (Spares.Num() > 0)
			{
				// Already playing: it only moves.
				Candidate.AkComponent = Spares.Pop();
			}
			else
			{
				Candidate.AkComponent = AssignAkComponent();
				if (IsValid(Candidate.AkComponent) && Audio_PlayPylonConnectionSound != nullptr)
				{
					Candidate.AkComponent->PostAkEvent(Audio_PlayPylonConnectionSound);
				}
			}
		}
		if (IsValid(Candidate.AkComponent))
		{
			const FVector Current = Candidate.AkComponent->GetComponentLocation();
			const float Away = FVector::DistSquared(Current, Candidate.Location);
			if (Away > EmitterJumpDistanceSquared)
			{
				Candidate.AkComponent->SetWorldLocation(Candidate.Location);
			}
			else if (Away > EmitterFollowDistanceSquared)
			{
				Candidate.AkComponent->SetWorldLocation((Current + Candidate.Location) * 0.5f);
			}
		}
	}
	for (UAkComponent* Spare : Spares)
	{
		if (Audio_StopPylonConnectionSound != nullptr)
		{
			Spare->PostAkEvent(Audio_StopPylonConnectionSound);
		}
		ReturnAkComponent(Spare);
	}
	AudioConnections.Reset();
	AudioConnections.Append(Candidates.GetData(), Candidates.Num());
}
