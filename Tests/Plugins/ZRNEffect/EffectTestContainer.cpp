/*
 * Gives the inherited particle component its effect name at construction.
 */
#include "ZRNEffect/EffectTestContainer.h"

#include "KZWParticleComponent.h"

ATestSparkContainer::ATestSparkContainer()
{
	ParticleComponent->EffectName = TEXT("Hit.Spark");
}
