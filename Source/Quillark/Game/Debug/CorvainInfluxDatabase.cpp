#include "Game/Debug/CorvainInfluxDatabase.h"

void UCorvainInfluxDatabase::Initialize()
{
	bInitialized = true;
}

void UCorvainInfluxDatabase::Shutdown()
{
	bInitialized = false;
}

void UCorvainInfluxDatabase::Tick(float DeltaTime)
{
}
