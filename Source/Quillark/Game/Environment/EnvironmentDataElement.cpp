/*
 * Builds an environment element from an id, a priority and one optional asset per kind, and lays
 * one element over another kind by kind. The controller folds its sorted list through
 * OverrideWith, so the last valid asset of each kind remains.
 */
#include "EnvironmentDataElement.h"

#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"

namespace
{
	// An empty slot and one whose asset has been destroyed both read as invalid, so either lets
	// the lower priority's asset show through.
	template <typename T>
	void OverrideSlot(TWeakObjectPtr<T>& Slot, const TWeakObjectPtr<T>& Other)
	{
		if (Other.IsValid())
		{
			Slot = Other;
		}
	}
}

FEnvironmentDataElement FEnvironmentDataElement::Make(int32 Id, int32 Priority, UEnvironmentAttributesAsset* Attributes, UEnvironmentRainDataAsset* Rain,
    UEnvironmentWindDataAsset* Wind, UEnvironmentFogDataAsset* Fog, UEnvironmentLightDataAsset* Light, UEnvironmentSkyDataAsset* Sky)
{
	FEnvironmentDataElement Element;
	Element.Id = Id;
	Element.Priority = Priority;
	Element.AttributesAsset = Attributes;
	Element.RainAsset = Rain;
	Element.WindAsset = Wind;
	Element.FogAsset = Fog;
	Element.LightAsset = Light;
	Element.SkyAsset = Sky;
	return Element;
}

// Id and Priority stay those of this element, since only the asset slots are merged.
void FEnvironmentDataElement::OverrideWith(const FEnvironmentDataElement& Other)
{
	OverrideSlot(AttributesAsset, Other.AttributesAsset);
	OverrideSlot(RainAsset, Other.RainAsset);
	OverrideSlot(WindAsset, Other.WindAsset);
	OverrideSlot(FogAsset, Other.FogAsset);
	OverrideSlot(LightAsset, Other.LightAsset);
	OverrideSlot(SkyAsset, Other.SkyAsset);
}
