/*
 * Pins the bounds of the LAN packet format from both sides. For the reader, FRawAnswer writes a
 * valid answer without any checks, a table row breaks one field or edits the finished bytes, and
 * Read must return the error that belongs to that row. For the writer, WriteAnswer must refuse an
 * answer that breaks a bound and leave the packet empty.
 */
#include "CoreMinimal.h"
#include "LAN/LanBeaconPacket.h"

#include <gtest/gtest.h>

using LanBeacon::EPacketError;

namespace
{
constexpr uint32 PacketGameId = 0x0badf00d;

// An answer written field by field with no bounds of its own, so a row can break one.
struct FRawAnswer
{
	FString OwnerId = TEXT("owner");
	FString OwnerName = TEXT("Host");
	FString SessionId = TEXT("session");
	int32 Port = 7777;
	int32 Public = 2;
	int32 Private = 0;
	int32 OpenPublic = 1;
	int32 OpenPrivate = 0;
	// A negative value means that the real number of settings is written. Any other value is
	// written as it is, so the count can disagree with the settings that follow, such as 2
	// declared with one present.
	int32 DeclaredSettings = -1;
	struct FSetting
	{
		FString Key = TEXT("MAPNAME");
		uint8 Advertisement = 2;
		uint8 Type = 5;
		uint8 BoolValue = 1;
	};
	TArray<FSetting> Settings = {FSetting()};

	// Builds on a query, which is a header with no body: setting byte 5, the kind, to 2 turns it
	// into an answer header, and the body is appended field by field. The order of the fields here
	// must stay the order ReadAnswer expects, or the valid row fails first.
	TArray<uint8> Write() const
	{
		TArray<uint8> Out;
		LanBeacon::WriteQuery(PacketGameId, 99, Out);
		Out[5] = 2;
		// High byte first: 7777 is 0x1E61 and goes out as 1E 61.
		auto U16 = [&Out](int32 Value) { Out.Add(static_cast<uint8>(Value >> 8)); Out.Add(static_cast<uint8>(Value)); };
		// The length goes first and there is no terminator, so a NUL inside the text is sent like
		// any other character. Each character is cut to its low byte, which is enough for the
		// plain ASCII used here.
		auto Str = [&](const FString& Text) {
			U16(Text.Len());
			for (int32 Index = 0; Index < Text.Len(); ++Index)
			{
				Out.Add(static_cast<uint8>(Text[Index]));
			}
		};
		Str(OwnerId);
		Str(OwnerName);
		Str(SessionId);
		for (int32 Value : {Port, Public, Private, OpenPublic, OpenPrivate})
		{
			U16(Value);
		}
		Out.Add(1);
		Out.Add(static_cast<uint8>(DeclaredSettings >= 0 ? DeclaredSettings : Settings.Num()));
		for (const FSetting& Setting : Settings)
		{
			Out.Add(static_cast<uint8>(Setting.Key.Len()));
			for (int32 Index = 0; Index < Setting.Key.Len(); ++Index)
			{
				Out.Add(static_cast<uint8>(Setting.Key[Index]));
			}
			Out.Add(Setting.Advertisement);
			Out.Add(Setting.Type);
			Out.Add(Setting.BoolValue);
		}
		return Out;
	}
};

// Takes the two steps of a receiver: the header first, then the body if it is an answer. A header
// error ends the read, and a query is finished after its header. ReadAnswer is given the whole
// packet again, not the part after the header.
EPacketError Read(const TArray<uint8>& Packet, uint32 ExpectedGameId = PacketGameId)
{
	LanBeacon::FPacketHeader Header;
	const EPacketError Error = LanBeacon::ReadHeader(Packet.GetData(), Packet.Num(), ExpectedGameId, Header);
	if (Error != EPacketError::Ok || Header.Kind == LanBeacon::EPacketKind::Query)
	{
		return Error;
	}
	LanBeacon::FSessionAnswer Answer;
	return LanBeacon::ReadAnswer(Packet.GetData(), Packet.Num(), Answer);
}

FString Repeat(TCHAR Char, int32 Count)
{
	FString Text;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Text.AppendChar(Char);
	}
	return Text;
}
}

TEST(LanBeaconPacketTests, EachBoundDropsTheDatagramWithItsReason)
{
	struct FCase
	{
		const char* Name;
		// Break changes the fields before they are written, Cut the bytes afterwards. A row may
		// leave either or both null, and the loop then skips that step.
		TFunction<void(FRawAnswer&)> Break;
		TFunction<void(TArray<uint8>&)> Cut;
		EPacketError Expected;
	};
	// Some rows also fix the order of the checks. The 1201-byte packet is a valid answer padded
	// with zeros and must be TooLong, not TrailingBytes; 33 declared settings with one present
	// must be TooManySettings, not Truncated. The names of 256 and 257 characters stand on either
	// side of the string bound. FString gets the length 3 for the NUL row, since the text would
	// otherwise end after the first letter.
	const FCase Cases[] = {
		{"valid", nullptr, nullptr, EPacketError::Ok},
		{"longest string", [](FRawAnswer& A) { A.OwnerName = Repeat('n', 256); }, nullptr, EPacketError::Ok},
		{"over 1200 bytes", nullptr, [](TArray<uint8>& P) { P.SetNumZeroed(1201); }, EPacketError::TooLong},
		{"short header", nullptr, [](TArray<uint8>& P) { P.SetNum(17); }, EPacketError::Truncated},
		{"wrong magic", nullptr, [](TArray<uint8>& P) { P[0] = 'X'; }, EPacketError::BadMagic},
		{"wrong version", nullptr, [](TArray<uint8>& P) { P[4] = 2; }, EPacketError::BadVersion},
		{"unknown kind", nullptr, [](TArray<uint8>& P) { P[5] = 3; }, EPacketError::BadKind},
		{"other game", nullptr, [](TArray<uint8>& P) { P[9] ^= 1; }, EPacketError::WrongGameId},
		{"cut in a setting", nullptr, [](TArray<uint8>& P) { P.Pop(); }, EPacketError::Truncated},
		{"byte after the end", nullptr, [](TArray<uint8>& P) { P.Add(0); }, EPacketError::TrailingBytes},
		{"query with a body", nullptr, [](TArray<uint8>& P) { P[5] = 1; }, EPacketError::TrailingBytes},
		{"string of 257 bytes", [](FRawAnswer& A) { A.OwnerName = Repeat('n', 257); }, nullptr, EPacketError::StringTooLong},
		{"NUL in a string", [](FRawAnswer& A) { A.OwnerName = FString(3, "a\0b"); }, nullptr, EPacketError::BadString},
		{"no session id", [](FRawAnswer& A) { A.SessionId.Empty(); }, nullptr, EPacketError::BadString},
		{"port 0", [](FRawAnswer& A) { A.Port = 0; }, nullptr, EPacketError::BadPort},
		{"more open slots than slots", [](FRawAnswer& A) { A.OpenPublic = 3; }, nullptr, EPacketError::BadSlots},
		{"too many connections", [](FRawAnswer& A) { A.Public = 1025; }, nullptr, EPacketError::BadSlots},
		{"33 settings", [](FRawAnswer& A) { A.DeclaredSettings = 33; }, nullptr, EPacketError::TooManySettings},
		{"fewer settings than declared", [](FRawAnswer& A) { A.DeclaredSettings = 2; }, nullptr, EPacketError::Truncated},
		{"key of 65 bytes", [](FRawAnswer& A) { A.Settings[0].Key = Repeat('k', 65); }, nullptr, EPacketError::BadKey},
		{"key with a space", [](FRawAnswer& A) { A.Settings[0].Key = TEXT("MAP NAME"); }, nullptr, EPacketError::BadKey},
		{"setting not to advertise", [](FRawAnswer& A) { A.Settings[0].Advertisement = 0; }, nullptr, EPacketError::BadValue},
		{"advertisement type 3", [](FRawAnswer& A) { A.Settings[0].Advertisement = 3; }, nullptr, EPacketError::BadValue},
		{"value type 7", [](FRawAnswer& A) { A.Settings[0].Type = 7; }, nullptr, EPacketError::BadValue},
		{"flag of 2", [](FRawAnswer& A) { A.Settings[0].BoolValue = 2; }, nullptr, EPacketError::BadValue},
	};
	for (const FCase& Case : Cases)
	{
		FRawAnswer Answer;
		if (Case.Break)
		{
			Case.Break(Answer);
		}
		TArray<uint8> Packet = Answer.Write();
		if (Case.Cut)
		{
			Case.Cut(Packet);
		}
		EXPECT_EQ(Read(Packet), Case.Expected) << Case.Name << ": " << LexToString(Read(Packet));
	}
}

TEST(LanBeaconPacketTests, AHostWritesNoAnswerPastABound)
{
	LanBeacon::FSessionAnswer Good;
	Good.OwnerId = TEXT("owner");
	Good.SessionId = TEXT("session");
	Good.GamePort = 7777;
	Good.Settings.NumPublicConnections = 2;
	struct FCase
	{
		const char* Name;
		TFunction<void(LanBeacon::FSessionAnswer&)> Break;
	};
	const FCase Cases[] = {
		{"33 advertised settings", [](LanBeacon::FSessionAnswer& A) {
			 for (int32 Index = 0; Index < 33; ++Index)
			 {
				 A.Settings.Set(FName(*FString::Printf(TEXT("Key%d"), Index)), Index, EOnlineDataAdvertisementType::ViaOnlineService);
			 }
		 }},
		{"key of 65 bytes", [](LanBeacon::FSessionAnswer& A) { A.Settings.Set(FName(*Repeat('k', 65)), 1, EOnlineDataAdvertisementType::ViaOnlineService); }},
		{"string of 257 bytes", [](LanBeacon::FSessionAnswer& A) { A.OwnerName = Repeat('n', 257); }},
		{"over 1200 bytes", [](LanBeacon::FSessionAnswer& A) {
			 // Each text of 250 characters is within the string bound, but five of them make 1250
			 // characters, more than a packet may hold.
			 for (int32 Index = 0; Index < 5; ++Index)
			 {
				 A.Settings.Set(FName(*FString::Printf(TEXT("Text%d"), Index)), Repeat('t', 250), EOnlineDataAdvertisementType::ViaOnlineService);
			 }
		 }},
		{"no game port", [](LanBeacon::FSessionAnswer& A) { A.GamePort = 0; }},
		{"more open slots than slots", [](LanBeacon::FSessionAnswer& A) { A.NumOpenPublicConnections = 3; }},
	};
	TArray<uint8> Packet;
	// Proves that Good can be written, so each row below fails through its own change. It also
	// fills Packet, so the first refusal has old bytes to clear.
	ASSERT_TRUE(LanBeacon::WriteAnswer(PacketGameId, 1, Good, Packet));
	for (const FCase& Case : Cases)
	{
		LanBeacon::FSessionAnswer Answer = Good;
		Case.Break(Answer);
		EXPECT_FALSE(LanBeacon::WriteAnswer(PacketGameId, 1, Answer, Packet)) << Case.Name;
		EXPECT_TRUE(Packet.IsEmpty()) << Case.Name;
	}
	// Settings kept off the LAN do not count against its bounds.
	LanBeacon::FSessionAnswer Hidden = Good;
	// 40 settings are more than the 33 refused above, so this write succeeds only if the
	// unadvertised ones are left out of the count.
	for (int32 Index = 0; Index < 40; ++Index)
	{
		Hidden.Settings.Set(FName(*FString::Printf(TEXT("Local%d"), Index)), Index, EOnlineDataAdvertisementType::DontAdvertise);
	}
	EXPECT_TRUE(LanBeacon::WriteAnswer(PacketGameId, 1, Hidden, Packet));
}
