/*
 * Both constructors leave component creation to the base class.
 */
#include "EffectContainer.h"

AEffectContainer::AEffectContainer() = default;

AEffectContainer::AEffectContainer(const FObjectInitializer& ObjectInitializer)
	: AEffectContainerBase(ObjectInitializer)
{
}
