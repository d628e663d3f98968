/*
 * Decides by a single random draw whether a drop switches group.
 */
#include "Game/Pickups/MetaModifierLootData.h"

#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/KismetMathLibrary.h"

bool FMetaModifierLootData::ShouldSwitch(const UMetaModifierComponent& Modifier, ECollectibleDropGroup Group) const
{
	if (Group != GroupIn)
	{
		return false;
	}
	float Weight = SwitchProbability;
	// Other holders draw on SwitchProbability alone; 0.2 plus an evaluated 0.1 gives a player
	// about 30 percent.
	if (const APlayerCharacter* Holder = Cast<APlayerCharacter>(Modifier.GetOwner()))
	{
		Weight += SwitchProbabilityValue.Evaluate(Holder, EMetaModifierSituationType::None, false);
	}
	return UKismetMathLibrary::RandomBoolWithWeight(Weight);
}
