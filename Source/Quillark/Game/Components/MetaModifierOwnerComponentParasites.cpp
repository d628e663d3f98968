/*
 * Gives a parasite being made its place on the body. The places that held parasites occupy are
 * gathered first, then the definition's own wish is tried, and only when that fails is a random
 * place drawn. The result is stored in the parasite itself, so later calls see the place as taken
 * once that parasite is held.
 */
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/MetaModifierDefinition.h"

namespace
{
	const FName ParasitePlacementArg(TEXT("ParasitePlacement"));

	// A random index below Count from the process-wide generator; its maximum stays in range.
	int32 RandomIndex(int32 Count)
	{
		// With Count 5 a roll of 32767 scales to 5, which the Min below cuts to 4. Count must be
		// above zero, since 0 would give -1.
		const int32 Scaled = static_cast<int32>(static_cast<float>(FMath::Rand()) * (1.f / 32767.f) * static_cast<float>(Count));
		return FMath::Min(Count - 1, Scaled);
	}
}

const TArray<FName>& UMetaModifierOwnerComponent::GetParasitePlacements()
{
	static const TArray<FName> Placements{TEXT("LeftArm"), TEXT("RightArm"), TEXT("LeftLeg"), TEXT("RightLeg"), TEXT("Back")};
	return Placements;
}

void UMetaModifierOwnerComponent::PlaceParasite(UMetaModifierComponent& Parasite, const FMetaModifierDefinition& Definition) const
{
	TArray<UMetaModifierBaseComponent*> Held;
	GetMetaModifiersInternal(Held);
	TSet<FName, DefaultKeyFuncs<FName>, TInlineSetAllocator<8>> Taken;
	for (const UMetaModifierBaseComponent* Other : Held)
	{
		const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Other);
		// The parasite being placed is skipped, so a place it already carries does not count as
		// taken.
		if (Modifier != nullptr && Modifier != &Parasite && Modifier->Type == EMetaModifierType::Parasite && !Modifier->VisualActorDynamicPlacement.IsNone())
		{
			Taken.Add(Modifier->VisualActorDynamicPlacement);
		}
	}
	const FName Requested = Definition.GetSpawnArgName(ParasitePlacementArg);
	if (!Requested.IsNone() && !Taken.Contains(Requested))
	{
		Parasite.VisualActorDynamicPlacement = Requested;
		return;
	}
	TArray<FName, TInlineAllocator<5>> Free;
	for (const FName Place : GetParasitePlacements())
	{
		if (!Taken.Contains(Place))
		{
			Free.Add(Place);
		}
	}
	// Five parasites held: the sixth shares a place with one of them.
	if (Free.IsEmpty())
	{
		Free.Append(GetParasitePlacements());
	}
	Parasite.VisualActorDynamicPlacement = Free[RandomIndex(Free.Num())];
}
