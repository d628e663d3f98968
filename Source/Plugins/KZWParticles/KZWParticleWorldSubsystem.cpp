#include "KZWParticleWorldSubsystem.h"

#include "KZWParticleComponent.h"

void UKZWParticleWorldSubsystem::AddParticleComponent(UKZWParticleComponent* Component)
{
	ParticleComponents.AddUnique(Component);
}

void UKZWParticleWorldSubsystem::RemoveParticleComponent(UKZWParticleComponent* Component)
{
	ParticleComponents.Remove(Component);
}

TArray<UKZWParticleComponent*> UKZWParticleWorldSubsystem::GetParticleComponents() const
{
	TArray<UKZWParticleComponent*> Result;
	for (const TWeakObjectPtr<UKZWParticleComponent>& Component : ParticleComponents)
	{
		if (Component.IsValid())
		{
			Result.Add(Component.Get());
		}
	}
	return Result;
}
