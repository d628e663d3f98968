/*
 * Turns on the HUD's tick, during pause too, at construction.
 */
#include "ZRNHUD.h"

AZRNHUD::AZRNHUD()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
}
