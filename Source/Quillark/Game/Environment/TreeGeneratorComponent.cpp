/*
 * Holds the base steps: the owner, cast to a tree generator, is kept from start to finish, and the
 * update has nothing to wait for.
 */
#include "Game/Environment/TreeGeneratorComponent.h"

#include "Game/Environment/TreeGenerator.h"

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
