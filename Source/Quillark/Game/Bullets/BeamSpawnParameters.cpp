#include "Game/Bullets/BeamSpawnParameters.h"

FBeamSpawnParameters::FBeamSpawnParameters()
	: bDestroyWhenSourceDies(true)
{
	bBeam = true;
}
