#!/usr/bin/env python3
"""Writes the meta-modifier state-record goldens from the record layout alone (little-endian
4-byte integers and floats, booleans as 4-byte 0 or 1, a name as an engine string: its length
with the terminator, then its bytes and a zero), independently of the game's writer.

  python3 write_state_records.py [folder]
"""
import struct
import sys
from pathlib import Path


def i32(v):
    return struct.pack('<i', v)


def u32(v):
    return struct.pack('<I', v)


def f32(v):
    return struct.pack('<f', v)


def name(text):
    raw = text.encode('ascii')
    return i32(len(raw) + 1) + raw + b'\0'


def base(activations, connects, disconnects):
    return i32(1) + i32(activations) + i32(connects) + i32(disconnects)


def component(version):
    out = i32(version)
    # ActiveReloads, DamageCount, BoughtItems, KeysUsed, KeysCollected, Kills, BossKills
    out += b''.join(i32(v) for v in (2, 3, 4, 5, 6, 7, 8))
    out += f32(9.5)  # DamageReceivedUntilRemoved
    out += b''.join(i32(v) for v in (10, 11, 12))  # ItemsCollected, CriticalHits, GunUpgrades
    out += f32(13.5) + f32(14.5)  # HealthSacrificed, SanityGained
    # MaxHealthUpgradeAmount, ConsumeItems, Interacts, PerfectDodges, SimultaneousKills
    out += b''.join(i32(v) for v in (15, 16, 17, 18, 19))
    out += name('MM_Disabled')  # SelectedDisabledMetaModifier
    out += b''.join(i32(v) for v in (21, 22, 23, 24))  # ModsCollected, EventA, EventB, ExtraLives
    out += b''.join(u32(v) for v in (0x11111111, 0x22222222, 0x33333333, 0x44444444))  # ExtraLifeGuid
    out += i32(1)  # bExtraLifeTransform
    # rotation X Y Z W, translation X Y Z, scale X Y Z
    out += b''.join(f32(v) for v in (0.0, 0.0, 0.0, 1.0, 100.0, 200.0, 300.0, 1.0, 2.0, 1.0))
    out += struct.pack('<B', 3)  # ExtraLifeBiome
    out += i32(1)  # bExtraLifeObjectComponentRequired
    out += f32(30.5)  # ModifierLifetime
    out += name('Socket_Back')  # VisualActorDynamicPlacement
    out += f32(32.5)  # ClarityUntilRemoved
    out += i32(1) + i32(34)  # CurrentLowHealthMode, CurseConditionOriginalValue
    return out


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    (folder / 'StateRecordV8.bin').write_bytes(base(3, 2, 1) + component(8))
    # An earlier second part: only the base part is taken.
    (folder / 'StateRecordV7.bin').write_bytes(base(3, 2, 1) + component(7))


if __name__ == '__main__':
    main()
