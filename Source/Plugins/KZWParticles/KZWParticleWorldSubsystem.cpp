#include "KZWParticleWorldSubsystem.h"

#include "KZWParticleComponent.h"

void UKZWParticleWorldSubsystem::AddParticleComponent(UKZWParticleComponent* Component)
{
	// Effects register and go by the dozen a frame: membership is a look-up, not a walk of all.
	// One look-up: adding a member already there only puts the same entry back in its place.
	const TWeakObjectPtr<UKZWParticleComponent> Entry(Component);
	bool bAlreadyMember = false;
	Members.Add(Entry, &bAlreadyMember);
	if (!bAlreadyMember)
	{
		ParticleComponents.Add(Entry);
	}
}

void UKZWParticleWorldSubsystem::RemoveParticleComponent(UKZWParticleComponent* Component)
{
	const TWeakObjectPtr<UKZWParticleComponent> Entry(Component);
	if (Members.Remove(Entry) > 0)
	{
		ParticleComponents.Remove(Entry);
	}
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

void UKZWParticleWorldSubsystem::RunParameterUpdates(float DeltaTime)
{
	for (int32 Index = 0; Index < ParticleComponents.Num(); ++Index)
	{
		if (UKZWParticleComponent* Component = ParticleComponents[Index].Get())
		{
			Component->RunParameterUpdates(DeltaTime);
		}
	}
}
