/*
 * Writes a channel's object states into a packet and parses them back. The two functions mirror
 * each other field by field, and the stream carries no field tags, so a change to one side needs
 * the same change in the other. The reader checks each count or length against its limits before
 * acting on it. On false, the objects parsed so far stay in OutObjects.
 */
#include "Private/Net/RepStateBlock.h"

#include "Private/Net/NetPacketArchive.h"

namespace UE::Net
{
	void WriteStateBlock(FNetPacketWriter& Writer, const TArray<FRepObjectState>& Objects)
	{
		Writer.WritePacked(static_cast<uint32>(Objects.Num()));
		for (const FRepObjectState& Object : Objects)
		{
			Writer.WriteUInt16(Object.SubId);
			Writer.WriteByte(Object.bOpen ? 1 : 0);
			if (Object.bOpen)
			{
				Writer.WriteString(Object.ClassPath);
				Writer.WriteString(Object.Name);
			}
			Writer.WritePacked(static_cast<uint32>(Object.Properties.Num()));
			for (const FRepPropertyBytes& Property : Object.Properties)
			{
				Writer.WriteUInt16(Property.RepIndex);
				Writer.WritePacked(static_cast<uint32>(Property.Bytes.Num()));
				Writer.WriteBytes(Property.Bytes.GetData(), Property.Bytes.Num());
			}
		}
	}

	bool ReadStateBlock(FNetPacketReader& Reader, TArray<FRepObjectState>& OutObjects)
	{
		const uint32 ObjectCount = Reader.ReadPacked();
		// The smallest object takes 4 bytes: 2 for SubId, 1 for the flag and at least 1 for the
		// packed property count.
		if (Reader.IsError() || ObjectCount > static_cast<uint32>(MaxStateObjects) || !Reader.CanHoldItems(ObjectCount, 4))
		{
			return false;
		}
		for (uint32 ObjectIndex = 0; ObjectIndex < ObjectCount; ++ObjectIndex)
		{
			FRepObjectState& Object = OutObjects.AddDefaulted_GetRef();
			Object.SubId = Reader.ReadUInt16();
			const uint8 OpenFlag = Reader.ReadByte();
			// SubId 0 is the actor itself, which never travels as an opening subobject.
			if (OpenFlag > 1 || (OpenFlag == 1 && Object.SubId == 0))
			{
				return false;
			}
			Object.bOpen = OpenFlag == 1;
			if (Object.bOpen)
			{
				Object.ClassPath = Reader.ReadString();
				Object.Name = Reader.ReadString();
			}
			const uint32 PropertyCount = Reader.ReadPacked();
			// The smallest property takes 3 bytes: a 2-byte rep index and a 1-byte length of zero.
			if (Reader.IsError() || !Reader.CanHoldItems(PropertyCount, 3))
			{
				return false;
			}
			for (uint32 PropertyIndex = 0; PropertyIndex < PropertyCount; ++PropertyIndex)
			{
				FRepPropertyBytes& Property = Object.Properties.AddDefaulted_GetRef();
				Property.RepIndex = Reader.ReadUInt16();
				const uint32 Length = Reader.ReadPacked();
				// Compared unsigned, before the casts to int32 below.
				if (Reader.IsError() || Length > static_cast<uint32>(Reader.GetBytesLeft()))
				{
					return false;
				}
				Property.Bytes = TArray<uint8>(Reader.GetCursor(), static_cast<int32>(Length));
				Reader.Skip(static_cast<int32>(Length));
			}
		}
		return !Reader.IsError();
	}
}
