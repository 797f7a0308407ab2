import { describe, expect, test } from 'vitest';
import { diaParaIso, isoParaDia, nomeParaArquivo } from './comum';

describe('nomeParaArquivo', () => {
  test.each<[string, string]>([
    ['Ana Lima', 'Ana Lima'],
    ['../../Windows/system32', '..-..-Windows-system32'],
    ['C:\\Users\\x', 'C--Users-x'],
    ['Ana/Lima\\Souza: "A*B?" <x>|y\u0001z', 'Ana-Lima-Souza- -A-B-- -x--y z'],
    ['Ana\n\tLima\u007f\u0085', 'Ana Lima'],
    ['  José   da Silva  ', 'José da Silva'],
    ['طلبات محمد', 'طلبات محمد'],
  ])('%j stays in its folder as %j', (nome, esperado) => {
    const resultado = nomeParaArquivo(nome);
    expect(resultado).toBe(esperado);
    expect(resultado).not.toMatch(/[/\\:*?"<>|\u0000-\u001f]/);
  });
});

describe('sent-date field', () => {
  test.each<[number | null, string]>([
    [null, ''],
    [0, '1970-01-01'],
    [20755, '2026-10-29'],
    [-1, '1969-12-31'],
  ])('day %j is written %j and read back', (dia, iso) => {
    expect(diaParaIso(dia)).toBe(iso);
    expect(isoParaDia(iso)).toBe(dia);
  });

  test('an unreadable value is no day', () => {
    expect(isoParaDia('29/10/2026')).toBeNull();
  });
});
