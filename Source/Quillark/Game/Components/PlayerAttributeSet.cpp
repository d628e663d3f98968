#include "Game/Components/PlayerAttributeSet.h"

void UPlayerAttributeSet::PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const
{
	ClampGravityScale(Attribute, NewValue);
}

void UPlayerAttributeSet::PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue)
{
	ClampGravityScale(Attribute, NewValue);
}

void UPlayerAttributeSet::ClampGravityScale(const FGameplayAttribute& Attribute, float& NewValue)
{
	if (Attribute == GetGravityScaleAttribute() && NewValue < 0.f)
	{
		NewValue = 0.f;
	}
}
