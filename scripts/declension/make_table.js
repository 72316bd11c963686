#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Makes the declension test table from names.txt with the Az.js morphology (npm package "az",
// whose OpenCorpora dictionaries ship inside it). Run once by hand; the table is reviewed and
// committed, this script is never part of the build:
//   npm install --prefix /tmp/declgen az@0.2.3
//   NODE_PATH=/tmp/declgen/node_modules node scripts/declension/make_table.js \
//       scripts/declension/names.txt > table.tsv 2> review.txt
//
// names.txt: one name a line, "#" starts a comment. A leading "м:", "ж:", "с:" or "мн:" is the
// gender a door page would have chosen; without it the name stands on the location page. Words
// after "|" are a tail that stays as typed; the words before it are adjectives and their noun.
// The noun is the last of them unless a "*" marks another ("*озеро Светлое"): adjectives after
// it agree with it as those before it do. A line "## heading" starts a section of the table; the
// test reports each section's share.
'use strict';

const fs = require('fs');
const path = require('path');
const Az = require('az');

const kCases = ['gent', 'datv', 'accs', 'ablt', 'loct'];
const kGenders = {'м': 'masc', 'ж': 'femn', 'с': 'neut', 'мн': 'plur'};
// Forms the dictionary marks as variants, archaic, informal, wrong, superlative or abbreviated
// are never the one written.
const kShunned = ['Arch', 'Infr', 'Erro', 'Dist', 'Slng', 'Supr', 'Abbr'];

function isShunned(tag) {
    return Object.keys(tag).some((g) => g.startsWith('V-') || kShunned.includes(g)) ||
        tag.toString().split(/[ ,]/).some((g) => g.startsWith('V-') || kShunned.includes(g));
}

function has(tag, grammeme) {
    return tag.toString().split(/[ ,]/).includes(grammeme);
}

function allForms(parse) {
    const forms = [];
    for (let i = 0; i < parse.formCnt; ++i)
        forms.push(parse.inflect(i));
    return forms;
}

// Keeps the letters of the name as typed: its capitals and its "ё".
function asTyped(form, typed) {
    const out = form.split('');
    for (let i = 0; i < Math.min(out.length, typed.length); ++i) {
        const lower = typed[i].toLowerCase();
        if (lower === 'ё' && out[i] === 'е')
            out[i] = 'ё';
        if (lower === 'е' && out[i] === 'ё')
            out[i] = 'е';
        if (typed[i] !== lower && out[i] === lower)
            out[i] = typed[i];
    }
    return out.join('');
}

function wantNumber(gender, parse) {
    if (gender === 'plur' || has(parse.tag, 'Pltm'))
        return 'plur';
    if (gender)
        return 'sing';
    return has(parse.tag, 'plur') ? 'plur' : 'sing';
}

function nounParse(word, gender, review) {
    const parses = Az.Morph(word).filter((p) => (has(p.tag, 'NOUN') || has(p.tag, 'ADJF') ||
        has(p.tag, 'PRTF')) && has(p.tag, 'nomn') && p.formCnt !== undefined);
    const score = (p) => (has(p.tag, 'NOUN') ? 4 : 0) + (has(p.tag, 'inan') ? 2 : 0) +
        (gender === 'plur' ? (has(p.tag, 'plur') ? 8 : 0) :
         gender ? ((has(p.tag, 'sing') ? 8 : 0) + (has(p.tag, gender) ? 8 : 0)) :
                  (has(p.tag, 'sing') || has(p.tag, 'Pltm') ? 8 : 0)) +
        (has(p.tag, 'Fixd') ? 1 : 0);
    parses.sort((a, b) => score(b) - score(a));
    if (!parses.length)
        review.push(`no noun parse for ${word}`);
    return parses[0];
}

function adjectiveParse(word, number, gender, review) {
    const parses = Az.Morph(word).filter((p) => (has(p.tag, 'ADJF') || has(p.tag, 'PRTF')) &&
        has(p.tag, 'nomn') && has(p.tag, number) && (number === 'plur' || has(p.tag, gender)));
    if (!parses.length)
        review.push(`no adjective parse for ${word} (${number} ${gender})`);
    return parses[0];
}

// The form of the lexeme in `grammemes`; an accusative that tells animate from inanimate takes
// the inanimate one, as places and doors are.
// A participle keeps its own voice and tense: the verb's other participles share its paradigm.
function formOf(parse, grammemes, review, word) {
    const own = has(parse.tag, 'PRTF')
        ? ['PRTF', ...['actv', 'pssv', 'past', 'pres'].filter((g) => has(parse.tag, g))] : [];
    const fits = allForms(parse).filter((f) => [...grammemes, ...own].every((g) => has(f.tag, g)) &&
        !has(f.tag, 'anim') && !isShunned(f.tag));
    let words = [...new Set(fits.map((f) => f.word))];
    if (grammemes.includes('accs') && words.includes(word))
        words = [word]; // the dictionary's spelling variants aside, the inanimate accusative is the name
    if (words.length > 1)
        review.push(`${word} ${grammemes.join(',')}: ${words.join(' / ')} (first taken)`);
    if (!words.length) {
        review.push(`${word} ${grammemes.join(',')}: no form`);
        return '?';
    }
    return words[0];
}

function declineLine(line, review) {
    let gender = '';
    let text = line;
    const mark = /^(м|ж|с|мн):/.exec(line);
    if (mark) {
        gender = kGenders[mark[1]];
        text = line.slice(mark[0].length);
    }
    const [headText, tailText] = text.split('|').map((s) => s.trim());
    const tail = tailText ? ' ' + tailText : '';
    const marked = headText.split(' ').findIndex((w) => w.startsWith('*'));
    const head = headText.split(' ').map((w) => w.replace(/^\*/, ''));
    const nounAt = marked >= 0 ? marked : head.length - 1;
    const typedNoun = head[nounAt];
    const noun = nounParse(typedNoun.toLowerCase(), gender === 'plur' ? 'plur' : gender, review);
    if (!noun)
        return null;
    const number = wantNumber(gender, noun);
    const nounGender = ['masc', 'femn', 'neut'].find((g) => has(noun.tag, g)) || gender || 'masc';
    const forms = kCases.map((c) => {
        const words = head.map((typed, i) => {
            const lower = typed.toLowerCase();
            if (i === nounAt) {
                const extra = has(noun.tag, 'NOUN') ? [] : number === 'sing' ? [nounGender] : [];
                return asTyped(formOf(noun, [c, number, ...extra], review, lower), typed);
            }
            const adjective = adjectiveParse(lower, number, nounGender, review);
            if (!adjective)
                return '?';
            const extra = number === 'sing' ? [nounGender] : [];
            return asTyped(formOf(adjective, [c, number, ...extra], review, lower), typed);
        });
        return words.join(' ') + tail;
    });
    const name = head.join(' ') + tail;
    return [mark ? mark[1] : '-', name, ...forms];
}

Az.Morph.init(path.join(path.dirname(require.resolve('az/package.json')), 'dicts'), () => {
    const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n')
        .map((l) => l.trim()).filter((l) => l && (l.startsWith('## ') || !l.startsWith('#')));
    const seen = new Set();
    for (const line of lines) {
        if (line.startsWith('## ')) {
            process.stdout.write('# ' + line + '\n');
            continue;
        }
        const review = [];
        const row = declineLine(line, review);
        if (row && seen.has(row[0] + row[1]))
            review.push('duplicate');
        if (row)
            seen.add(row[0] + row[1]);
        if (row)
            process.stdout.write(row.join('\t') + '\n');
        for (const note of review)
            process.stderr.write(`${line}: ${note}\n`);
    }
});
