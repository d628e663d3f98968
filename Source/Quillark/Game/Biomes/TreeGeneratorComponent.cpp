/*
 * Holds the owning ATreeGenerator from StartGeneration to FinishGeneration; UpdateGeneration does
 * no work and returns true.
 */
#include "Game/Biomes/TreeGeneratorComponent.h"

#include "Game/Biomes/TreeGenerator.h"

void UTreeGeneratorComponent::StartGeneration()
{
	Generator = Cast<ATreeGenerator>(GetOwner());
}

bool UTreeGeneratorComponent::UpdateGeneration()
{
	return true;
}

void UTreeGeneratorComponent::FinishGeneration()
{
	Generator = nullptr;
}
