/*
 * Gives the sphere a default radius of 50 units before scaling.
 */
#include "Game/Components/QuorvaneSphereComponent.h"

UQuorvaneSphereComponent::UQuorvaneSphereComponent()
{
	InitSphereRadius(50.f);
}
