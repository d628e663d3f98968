/*
 * Runs a spawned effect actor: the constructors build its particle and sound components, and later
 * calls forward to the particle component. Launches, destruction and parameter changes are also
 * logged in call order, while the parameter map keeps the latest value per name for lookup.
 */
#include "EffectContainerBase.h"

#include "AkComponent.h"
#include "KZWParticleComponent.h"

AEffectContainerBase::AEffectContainerBase()
{
	InitContainer();
}

AEffectContainerBase::AEffectContainerBase(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	InitContainer();
}

void AEffectContainerBase::InitContainer()
{
	// Made once: containers are spawned for every hit and shot.
	static const FName ParticleName(TEXT("KZWParticle"));
	static const FName SoundName(TEXT("Sound"));
	ParticleComponent = CreateDefaultSubobject<UKZWParticleComponent>(ParticleName);
	// Keeps the effect from starting on spawn, so parameters can be set before LaunchEffect.
	ParticleComponent->bAutoActivate = false;
	SetRootComponent(ParticleComponent);
	SoundComponent = CreateDefaultSubobject<UAkComponent>(SoundName);
	// The particle component is the root, so the sound component moves with the actor.
	SoundComponent->SetupAttachment(ParticleComponent);
}

void AEffectContainerBase::LaunchEffect()
{
	// Logged and counted before the effect name is checked: a container without a particle effect
	// still reads as launched.
	Record(EEffectContainerCallKind::Launch, NAME_None);
	++NumLaunches;
	if (ParticleComponent != nullptr && !ParticleComponent->GetEffectName().IsNone())
	{
		// True resets the component, so a second launch restarts the effect.
		ParticleComponent->Activate(true);
	}
}

void AEffectContainerBase::DestroyEffect()
{
	// Logged first, while the actor has not yet been told to go.
	Record(EEffectContainerCallKind::Destroy, NAME_None);
	if (ParticleComponent != nullptr)
	{
		ParticleComponent->Deactivate();
	}
	Destroy();
}

void AEffectContainerBase::SetFloatParameter(FName ParameterName, float Value)
{
	// Stored before forwarding, so FindParameter answers even without a particle component.
	SetParameter(ParameterName, FKZWParticleArgValue::MakeFloat(Value));
	if (ParticleComponent != nullptr)
	{
		ParticleComponent->SetFloatParameter(ParameterName, Value);
	}
}

void AEffectContainerBase::SetIntParameter(FName ParameterName, int32 Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeInt(Value));
	if (ParticleComponent != nullptr)
	{
		ParticleComponent->SetIntParameter(ParameterName, Value);
	}
}

void AEffectContainerBase::SetVectorParameter(FName ParameterName, FVector Value)
{
	SetParameter(ParameterName, FKZWParticleArgValue::MakeVector(Value));
	if (ParticleComponent != nullptr)
	{
		ParticleComponent->SetVectorParameter(ParameterName, Value);
	}
}

void AEffectContainerBase::SetColorParameter(FName ParameterName, FLinearColor Value)
{
	// The map and the log hold a colour as a four-part vector in R, G, B, A order; the component
	// gets the colour itself.
	SetParameter(ParameterName, FKZWParticleArgValue::MakeVector4(FVector4(Value.R, Value.G, Value.B, Value.A)));
	if (ParticleComponent != nullptr)
	{
		ParticleComponent->SetColorParameter(ParameterName, Value);
	}
}

void AEffectContainerBase::Record(EEffectContainerCallKind Kind, FName Name, const FKZWParticleArgValue& Value)
{
	FEffectContainerCall& Call = Calls.Add_GetRef();
	Call.Kind = Kind;
	Call.Name = Name;
	Call.Value = Value;
}

void AEffectContainerBase::SetParameter(FName ParameterName, const FKZWParticleArgValue& Value)
{
	// Add replaces an earlier value: setting a name to 1 and then 2 leaves 2 in the map, while
	// each set is passed to the log separately.
	Parameters.Add(ParameterName, Value);
	Record(EEffectContainerCallKind::Parameter, ParameterName, Value);
}
