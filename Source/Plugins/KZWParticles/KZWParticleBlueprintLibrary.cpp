/*
 * Gives gameplay code static entry points to the particle system, by two routes. One-shots and
 * global variables go straight to the world's event stream, and a one-shot is then addressed by
 * the serial its spawn returned. Attached and placed effects become components instead, which are
 * created inactive, positioned, registered and then activated. A missing world, stream or effect
 * name leads to a null or inert result, so callers can go on without checking.
 */
#include "KZWParticleBlueprintLibrary.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "KZWParticleComponent.h"
#include "KZWParticleEventStream.h"

// The setters are const because they change the stream's record of the one-shot, not this handle.
// The handle does not own Stream, so use it only while that stream exists.
void FKZWParticleOneshot::SetFloatParameter(FName ParameterName, float Value) const
{
	if (IsValid())
	{
		Stream->SetOneshotArg(Serial, ParameterName, FKZWParticleArgValue::MakeFloat(Value));
	}
}

void FKZWParticleOneshot::SetIntParameter(FName ParameterName, int32 Value) const
{
	if (IsValid())
	{
		Stream->SetOneshotArg(Serial, ParameterName, FKZWParticleArgValue::MakeInt(Value));
	}
}

void FKZWParticleOneshot::SetVectorParameter(FName ParameterName, const FVector& Value) const
{
	if (IsValid())
	{
		Stream->SetOneshotArg(Serial, ParameterName, FKZWParticleArgValue::MakeVector(Value));
	}
}

void FKZWParticleOneshot::SetColorParameter(FName ParameterName, const FLinearColor& Value) const
{
	if (IsValid())
	{
		// Red, green, blue and alpha travel as X, Y, Z and W unchanged: (1, 0.5, 0, 1) arrives as
		// those four numbers.
		Stream->SetOneshotArg(Serial, ParameterName, FKZWParticleArgValue::MakeVector4(FVector4(Value.R, Value.G, Value.B, Value.A)));
	}
}

FKZWParticleOneshot UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(const UObject* WorldContextObject, FName EffectName, FVector Location)
{
	FKZWParticleOneshot Oneshot;
	Oneshot.Stream = FKZWParticleEventStream::GetGlobal(WorldContextObject);
	// Serial 0 stands for a failed spawn, which IsValid turns into setters that do nothing.
	Oneshot.Serial = Oneshot.Stream != nullptr ? Oneshot.Stream->SpawnOneshot(EffectName, Location) : 0;
	return Oneshot;
}

namespace
{
	UKZWParticleComponent* CreateEffectComponent(AActor* Owner, FName EffectName)
	{
		UKZWParticleComponent* Component = NewObject<UKZWParticleComponent>(Owner);
		// Registration must not start the effect: the spawn functions call Activate(true)
		// themselves once it is in place, and an automatic start would be counted as an extra
		// activation.
		Component->bAutoActivate = false;
		Component->SetEffectName(EffectName);
		return Component;
	}
}

UKZWParticleComponent* UKZWParticleBlueprintLibrary::SpawnKZWParticlesAttached(FName EffectName, USceneComponent* AttachToComponent, FName AttachPointName, FVector Location, FRotator Rotation, bool bAutoDestroy)
{
	// The parent's owner becomes the new component's owner, so a parent without one is refused as
	// well.
	if (EffectName.IsNone() || !IsValid(AttachToComponent) || AttachToComponent->GetOwner() == nullptr)
	{
		return nullptr;
	}
	UKZWParticleComponent* Component = CreateEffectComponent(AttachToComponent->GetOwner(), EffectName);
	// SetupAttachment is meant for components not yet registered, so it has to come before
	// RegisterComponent.
	Component->SetupAttachment(AttachToComponent, AttachPointName);
	Component->SetRelativeLocationAndRotation(Location, Rotation);
	Component->RegisterComponent();
	Component->Activate(true);
	return Component;
}

UKZWParticleComponent* UKZWParticleBlueprintLibrary::SpawnKZWParticlesAtTransform(const UObject* WorldContextObject, FName EffectName, const FTransform& Transform, bool bAutoDestroy)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// With the second argument false, a world without a settings actor gives null here instead of
	// failing a check.
	AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	if (EffectName.IsNone() || Settings == nullptr)
	{
		return nullptr;
	}
	UKZWParticleComponent* Component = CreateEffectComponent(Settings, EffectName);
	// Absolute location, rotation and scale keep Transform in world terms, even if the component
	// is attached to something later.
	Component->SetUsingAbsoluteLocation(true);
	Component->SetUsingAbsoluteRotation(true);
	Component->SetUsingAbsoluteScale(true);
	Component->RegisterComponent();
	// Placed before Activate, so the effect starts at Transform and not at the origin.
	Component->SetWorldTransform(Transform);
	Component->Activate(true);
	return Component;
}

void UKZWParticleBlueprintLibrary::SetKZWParticleGlobalInt(const UObject* WorldContextObject, FName Name, int32 Value)
{
	if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(WorldContextObject))
	{
		Stream->SetGlobalVar(Name, FKZWParticleArgValue::MakeInt(Value));
	}
}

void UKZWParticleBlueprintLibrary::SetKZWParticleGlobalFloat(const UObject* WorldContextObject, FName Name, float Value)
{
	if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(WorldContextObject))
	{
		Stream->SetGlobalVar(Name, FKZWParticleArgValue::MakeFloat(Value));
	}
}

void UKZWParticleBlueprintLibrary::SetKZWParticleGlobalVector(const UObject* WorldContextObject, FName Name, FVector Value)
{
	if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(WorldContextObject))
	{
		Stream->SetGlobalVar(Name, FKZWParticleArgValue::MakeVector(Value));
	}
}

void UKZWParticleBlueprintLibrary::SetKZWParticleGlobalRotator(const UObject* WorldContextObject, FName Name, FRotator Value)
{
	// The order differs from FRotator::Euler, which puts roll first: pitch 10, yaw 90, roll 0 is
	// stored as (10, 90, 0).
	SetKZWParticleGlobalVector(WorldContextObject, Name, FVector(Value.Pitch, Value.Yaw, Value.Roll));
}
