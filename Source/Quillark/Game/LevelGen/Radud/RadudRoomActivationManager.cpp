#include "RadudRoomActivationManager.h"

void URadudRoomActivationManager::OnMapReady(EBiome Biome, EBiomeState NewBiomeState)
{
}
