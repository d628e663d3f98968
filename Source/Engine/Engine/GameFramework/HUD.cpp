#include "GameFramework/HUD.h"

AHUD::AHUD()
{
	PrimaryActorTick.bCanEverTick = false;
}
