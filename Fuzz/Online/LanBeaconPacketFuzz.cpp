#include "CoreMinimal.h"
#include "LAN/LanBeaconPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

/*
 * Reads outside bytes as a LAN beacon datagram, as a host (a query) or a search (an answer)
 * would. The game id the reader expects is the input's own (bytes 6 to 9), so inputs get past
 * the header. An answer that reads must write again within the bounds and read back the same.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const int32 Count = static_cast<int32>(Size > 4096 ? 4096 : Size);
	uint32 GameId = 0;
	for (int32 Index = 6; Index < 10 && Index < Count; ++Index)
	{
		GameId = (GameId << 8) | Data[Index];
	}
	LanBeacon::FPacketHeader Header;
	if (LanBeacon::ReadHeader(Data, Count, GameId, Header) != LanBeacon::EPacketError::Ok || Header.Kind != LanBeacon::EPacketKind::Answer)
	{
		return 0;
	}
	LanBeacon::FSessionAnswer Answer;
	if (LanBeacon::ReadAnswer(Data, Count, Answer) != LanBeacon::EPacketError::Ok)
	{
		return 0;
	}
	TArray<uint8> Written;
	if (!LanBeacon::WriteAnswer(GameId, Header.Nonce, Answer, Written))
	{
		std::abort();
	}
	LanBeacon::FSessionAnswer Again;
	if (LanBeacon::ReadAnswer(Written.GetData(), Written.Num(), Again) != LanBeacon::EPacketError::Ok || Again.SessionId != Answer.SessionId
		|| Again.GamePort != Answer.GamePort || Again.Settings.Settings.Num() != Answer.Settings.Settings.Num())
	{
		std::abort();
	}
	return 0;
}
