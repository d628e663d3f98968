/*
 * Eases, blends and clamps the three light blocks of an asset, one shared template doing the work
 * through pointers to the tag and data members. The public methods cast their arguments and then
 * run the directional, point and sky blocks in turn, none affecting another. The tags decide which
 * blocks take part: easing adopts the target's tag, and blending and clamping then compare against
 * the tag held here.
 */
#include "EnvironmentLightDataAsset.h"

namespace
{
	// One tagged block of the light asset, the operations written once for the three.
	template <typename TData>
	struct TLightBlock
	{
		FName UEnvironmentLightDataAsset::*Tag;
		TData UEnvironmentLightDataAsset::*Data;

		void InterpTo(UEnvironmentLightDataAsset& This, const UEnvironmentLightDataAsset& Target, float DeltaTime, float Speed) const
		{
			// A target with no tag leaves this block's tag and data as they were, so a block taken
			// over earlier keeps its last values.
			if (!(Target.*Tag).IsNone())
			{
				This.*Tag = Target.*Tag;
				(This.*Data).InterpTo(Target.*Data, DeltaTime, Speed);
			}
		}

		void Lerp(UEnvironmentLightDataAsset& This, const UEnvironmentLightDataAsset& A, const UEnvironmentLightDataAsset& B, float Alpha) const
		{
			// Values meant for one light must not be mixed into another's: with Sun here and in A
			// but Moon in B, nothing changes.
			if (This.*Tag == A.*Tag && This.*Tag == B.*Tag)
			{
				(This.*Data).Lerp(A.*Data, B.*Data, Alpha);
			}
		}

		void Clamp(UEnvironmentLightDataAsset& This, const UEnvironmentLightDataAsset* Default, const UEnvironmentLightDataAsset* Min,
		    const UEnvironmentLightDataAsset* Max) const
		{
			if ((This.*Tag).IsNone())
			{
				return;
			}
			// Each bound is dropped on its own: with Sun here and in Min but Lamp in Max, Min's
			// data and a null Max are passed. The default goes through whatever its tag.
			const auto Bound = [this, &This](const UEnvironmentLightDataAsset* Asset)
			{ return Asset != nullptr && Asset->*Tag == This.*Tag ? &(Asset->*Data) : nullptr; };
			(This.*Data).Clamp(Default != nullptr ? &(Default->*Data) : nullptr, Bound(Min), Bound(Max));
		}
	};

	const TLightBlock<FZRNDirectionalLightData> DirectionalBlock{
	    &UEnvironmentLightDataAsset::DirectionalLightTag, &UEnvironmentLightDataAsset::DirectionalLightData};
	const TLightBlock<FZRNPointLightData> PointBlock{&UEnvironmentLightDataAsset::PointLightTag, &UEnvironmentLightDataAsset::PointLightData};
	const TLightBlock<FZRNSkyLightData> SkyBlock{&UEnvironmentLightDataAsset::SkyLightTag, &UEnvironmentLightDataAsset::SkyLightData};
}

void UEnvironmentLightDataAsset::InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed)
{
	Super::InterpTo(Default, Target, DeltaTime, Speed);
	if (const UEnvironmentLightDataAsset* Light = Cast<UEnvironmentLightDataAsset>(Target))
	{
		DirectionalBlock.InterpTo(*this, *Light, DeltaTime, Speed);
		PointBlock.InterpTo(*this, *Light, DeltaTime, Speed);
		SkyBlock.InterpTo(*this, *Light, DeltaTime, Speed);
	}
}

void UEnvironmentLightDataAsset::LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha)
{
	const UEnvironmentLightDataAsset* LightA = Cast<UEnvironmentLightDataAsset>(A);
	const UEnvironmentLightDataAsset* LightB = Cast<UEnvironmentLightDataAsset>(B);
	if (LightA != nullptr && LightB != nullptr)
	{
		DirectionalBlock.Lerp(*this, *LightA, *LightB, Alpha);
		PointBlock.Lerp(*this, *LightA, *LightB, Alpha);
		SkyBlock.Lerp(*this, *LightA, *LightB, Alpha);
	}
}

void UEnvironmentLightDataAsset::ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	const UEnvironmentLightDataAsset* LightDefault = Cast<UEnvironmentLightDataAsset>(Default);
	const UEnvironmentLightDataAsset* LightMin = Cast<UEnvironmentLightDataAsset>(Min);
	const UEnvironmentLightDataAsset* LightMax = Cast<UEnvironmentLightDataAsset>(Max);
	DirectionalBlock.Clamp(*this, LightDefault, LightMin, LightMax);
	PointBlock.Clamp(*this, LightDefault, LightMin, LightMax);
	SkyBlock.Clamp(*this, LightDefault, LightMin, LightMax);
}

void UEnvironmentLightDataAsset::ClearTags()
{
	// Only the tags go; the data stays, and the next tagged target eases on from it.
	DirectionalLightTag = NAME_None;
	PointLightTag = NAME_None;
	SkyLightTag = NAME_None;
}
