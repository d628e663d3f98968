#include "CorvainOnlineSessionClient.h"

void UCorvainOnlineSessionClient::Tick(float DeltaTime)
{
}
