/*
 * Keeps named curve values in a flat array searched linearly. Set overwrites an existing entry
 * before it would add one, so each name appears at most once.
 */
#include "Animation/AnimCurveTypes.h"

const FBlendedCurve::FElement* FBlendedCurve::Find(FName CurveName) const
{
	for (const FElement& Element : Elements)
	{
		if (Element.Name == CurveName)
		{
			return &Element;
		}
	}
	return nullptr;
}

void FBlendedCurve::Set(FName CurveName, float Value)
{
	if (const FElement* Existing = Find(CurveName))
	{
		const_cast<FElement*>(Existing)->Value = Value;
		return;
	}
	Elements.Add({CurveName, Value});
}

float FBlendedCurve::Get(FName CurveName) const
{
	const FElement* Element = Find(CurveName);
	return Element != nullptr ? Element->Value : 0.f;
}
